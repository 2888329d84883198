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
        if (error != std::errc() || end != last || first == last || value < 160 || value > 16384)
            return std::nullopt;
        return value;
    };
    auto w = number(text.data(), text.data() + x);
    auto h = number(text.data() + x + 1, text.data() + text.size());
    if (!w || !h) return std::nullopt;
    return WindowSize{*w, *h};
}

std::optional<WindowSize> WindowSizeFile::load() const {
    std::ifstream in(path_);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    return parseWindowSize(line);
}

void WindowSizeFile::save(WindowSize size) const {
    std::error_code ignored;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ignored);
    std::filesystem::path temp = path_;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << size.width << 'x' << size.height << '\n';
        if (!out) return;
    }
    std::filesystem::rename(temp, path_, ignored);
}

}  // namespace mf
