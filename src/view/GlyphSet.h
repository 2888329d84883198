#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace mf {

// The characters the font atlas holds: Basic Latin and Latin-1 always, and the characters
// of Latin Extended-A/B, Greek, Cyrillic and general punctuation only once a text shows
// them, so the atlas stays small for the texts the game has.
class GlyphSet {
public:
    // Takes note of the text's characters (UTF-8); true when one is new to the atlas.
    bool add(const std::string& text);
    // Ranges of codepoints as first, last pairs ending with 0, as the font rasteriser takes them.
    std::vector<uint16_t> ranges() const;
    size_t extraCount() const { return extra_.size(); }

    // The codepoints of UTF-8 text; a broken sequence counts as U+FFFD.
    static std::vector<char32_t> decode(const std::string& text);

private:
    std::set<char32_t> extra_;
};

}  // namespace mf
