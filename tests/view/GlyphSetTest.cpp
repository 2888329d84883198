#include <gtest/gtest.h>

#include "view/GlyphSet.h"

namespace mf {
namespace {

TEST(GlyphSet, DecodesUtf8AndMarksBrokenBytes) {
    EXPECT_EQ(GlyphSet::decode("Aé€"), (std::vector<char32_t>{'A', 0xE9, 0x20AC}));
    EXPECT_EQ(GlyphSet::decode("Жλ"), (std::vector<char32_t>{0x416, 0x3BB}));
    EXPECT_EQ(GlyphSet::decode("a\xC3"), (std::vector<char32_t>{'a', 0xFFFD}));  // cut short
    EXPECT_EQ(GlyphSet::decode("\xC3("), (std::vector<char32_t>{0xFFFD, '('}));  // bad continuation
    EXPECT_EQ(GlyphSet::decode("\xFF"), (std::vector<char32_t>{0xFFFD}));        // no such lead byte
}

// Latin-1 is always there; other characters join as texts show them, in merged ranges.
TEST(GlyphSet, GrowsOnlyForCharactersTheTextsUse) {
    GlyphSet glyphs;
    EXPECT_EQ(glyphs.ranges(), (std::vector<uint16_t>{0x20, 0xFF, 0}));
    EXPECT_FALSE(glyphs.add("Level 7 complete! Café"));
    EXPECT_TRUE(glyphs.add("Ąą Łł"));                   // Latin Extended-A
    EXPECT_FALSE(glyphs.add("ąĄ"));                     // already there
    EXPECT_TRUE(glyphs.add("Ωλ Жж ǅ —"));               // Greek, Cyrillic, Latin Extended-B, a dash
    EXPECT_FALSE(glyphs.add("日本 \xF0\x9F\x90\x8A"));  // beyond what the font offers: left out
    EXPECT_EQ(glyphs.extraCount(), 10u);
    EXPECT_EQ(glyphs.ranges(),
              (std::vector<uint16_t>{0x20, 0xFF, 0x104, 0x105, 0x141, 0x142, 0x1C5, 0x1C5, 0x3A9, 0x3A9,
                                     0x3BB, 0x3BB, 0x416, 0x416, 0x436, 0x436, 0x2014, 0x2014, 0}));
}

}  // namespace
}  // namespace mf
