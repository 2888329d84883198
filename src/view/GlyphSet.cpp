/*
 * Collects the characters that texts need beyond Latin-1 and turns them into ranges for the font.
 * Text is decoded to codepoints, those in the offered blocks go into an ordered set, and the set
 * is merged into pairs. A true result from adding text means the ranges have changed.
 */
#include "view/GlyphSet.h"

namespace mf {

namespace {

constexpr char32_t kBroken = 0xFFFD;

// The blocks taken on demand; DejaVu Sans covers them all.
bool offered(char32_t c) {
    return (c >= 0x100 && c <= 0x24F) ||  // Latin Extended-A and -B
           (c >= 0x370 && c <= 0x3FF) ||  // Greek
           (c >= 0x400 && c <= 0x4FF) ||  // Cyrillic
           (c >= 0x2000 && c <= 0x206F);  // general punctuation: dashes, quotes, ellipsis
}

}  // namespace

std::vector<char32_t> GlyphSet::decode(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            out.push_back(kBroken);
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte: C3 A9 gives 3, then 3 * 64 + 0x29 =
        // 0xE9.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool good = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            good = good && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!good) {
            out.push_back(kBroken);
            // Moves on by a single byte, so a good character right after a broken lead is still
            // read.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(length);
    }
    return out;
}

bool GlyphSet::add(const std::string& text) {
    bool grew = false;
    for (char32_t c : decode(text)) {
        // The insert stands first because a true grew on the left would short-circuit and skip it.
        if (offered(c)) grew = extra_.insert(c).second || grew;
    }
    return grew;
}

std::vector<uint16_t> GlyphSet::ranges() const {
    std::vector<uint16_t> out = {0x20, 0xFF};
    for (char32_t c : extra_) {
        const auto code = static_cast<uint16_t>(c);
        // Relies on the set's ascending order: 0x100 stretches the first pair to 0x20-0x100, while
        // 0x102 after it opens a new pair.
        if (out.back() + 1 == code) {
            out.back() = code;
        } else {
            out.push_back(code);
            out.push_back(code);
        }
    }
    out.push_back(0);
    return out;
}

}  // namespace mf
