/*
 * Turns a one-line text file into a window size and uses the file up; the parser then takes or
 * rejects the line as a whole.
 */
#include "view/WindowSizeFile.h"

#include <charconv>
#include <fstream>

namespace mf {

std::optional<WindowSize> parseWindowSize(const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto number = [](const char* first, const char* last) -> std::optional<int> {
        int value = 0;
        auto [end, error] = std::from_chars(first, last, value);
        // from_chars stops at the first stray character, so "720 " or a second x leaves end short
        // of last and fails.
        if (error != std::errc() || end != last || first == last || value < 160 || value > 16384)
            return std::nullopt;
        return value;
    };
    auto w = number(text.data(), text.data() + x);
    auto h = number(text.data() + x + 1, text.data() + text.size());
    if (!w || !h) return std::nullopt;
    return WindowSize{*w, *h};
}

std::optional<WindowSize> takeWindowSizeFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    in.close();
    std::error_code ignored;
    // Removed before parsing, so a file with a bad line goes too; a failed removal is not
    // reported.
    std::filesystem::remove(file, ignored);
    return parseWindowSize(line);
}

}  // namespace mf
