#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace mf {

// What a file's text was parsed into, kept for the rest of the run: every level names the
// same prefabs and models, and parsing them again for each level is most of its load. The
// file is still read every time, and the kept result is handed back only while the text is
// byte for byte the one it came from, so an edited file is parsed afresh; a text that fails
// to parse is never kept. The background load uses it from its own thread.
template <typename T>
class ParseCache {
public:
    using Parse = std::function<T(const std::string& text)>;

    // `text` is the file's content as just read; `parse` makes the result from it.
    std::shared_ptr<const T> get(const std::filesystem::path& file, std::string text, const Parse& parse) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto found = kept_.find(file);
            if (found != kept_.end() && found->second.text == text) return found->second.value;
        }
        auto value = std::make_shared<const T>(parse(text));
        std::lock_guard<std::mutex> lock(mutex_);
        kept_[file] = Entry{std::move(text), value};
        return value;
    }

private:
    struct Entry {
        std::string text;
        std::shared_ptr<const T> value;
    };
    std::mutex mutex_;
    std::map<std::filesystem::path, Entry> kept_;
};

}  // namespace mf
