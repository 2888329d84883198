#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mf {

// Why a file from outside could not be taken; the message names the file.
class InputFileError : public std::runtime_error {
public:
    enum class Kind {
        Missing,     // nothing at the path
        NotRegular,  // a folder, FIFO, device or socket: never read, never moved
        Unreadable,  // there, but it cannot be opened or read
        TooLarge,    // a regular file above the size cap, refused unread
        BadText,     // read, but not the JSON it should be
    };
    InputFileError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The one way the game reads files it did not write itself (prefs, settings, scenes,
// prefabs, animators, models, scripts): regular files only, opened without blocking and
// checked after opening, at most a size cap, and JSON nested no deeper than a limit,
// refused before anything is built.
class InputFile {
public:
    static constexpr size_t kContentBytes = size_t{16} << 20;
    static constexpr int kMaxJsonDepth = 100;

    // The file's bytes; throws InputFileError.
    static std::string read(const std::filesystem::path& file, size_t maxBytes = kContentBytes);
    // Nothing when there is no file at all.
    static std::optional<std::string> readIfPresent(const std::filesystem::path& file,
                                                    size_t maxBytes = kContentBytes);

    // JSON text; `label` names it in "<label>: not valid JSON at line L, column C: <what>".
    // The callback, when given, sees the parse as nlohmann's parser callback does.
    static nlohmann::json parseJson(const std::string& text, const std::string& label,
                                    const nlohmann::json::parser_callback_t& callback = nullptr);
    static nlohmann::json readJson(const std::filesystem::path& file, size_t maxBytes = kContentBytes);
};

// Outside text fit to quote in a message: at most `limit` bytes, control and non-ASCII bytes
// as \xNN escapes, "..." when cut.
std::string excerpt(std::string_view text, size_t limit = 40);

}  // namespace mf
