// The level table against a few of its rules written out on their own, so that a slip
// in a row shows here rather than in every test that reads the table.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "gameplay/LevelTable.h"

namespace mf {
namespace {

TEST(LevelTable, HoldsTheLevelsAsWrittenOut) {
    ASSERT_EQ(kLevelCount, 25);
    EXPECT_EQ(levelRule(13)->seconds, 150.0f);
    EXPECT_EQ(levelRule(12)->seconds, 500.0f);
    EXPECT_EQ(levelRule(5)->seconds, 350.0f);
    EXPECT_EQ(levelRule(1)->seconds, 100.0f);
    EXPECT_EQ(std::string(levelRule(1)->task), "Hunt 1 person");
    EXPECT_EQ(std::string(levelRule(4)->task), "Hunt 2 person");
    EXPECT_EQ(std::string(levelRule(16)->task), "Hunt 3 person");
    EXPECT_EQ(std::string(levelRule(25)->task), "Hunt 5 person");
    EXPECT_TRUE(levelRule(1)->startsDry);
    EXPECT_TRUE(levelRule(13)->startsDry);
    EXPECT_FALSE(levelRule(3)->startsDry);
    EXPECT_FALSE(levelRule(24)->startsDry);
}

TEST(LevelTable, EveryRowIsALevelWithinTheGamesBounds) {
    int dry = 0;
    for (const LevelRule& rule : kLevelRules) {
        EXPECT_EQ(levelRule(rule.level), &rule);
        EXPECT_GE(rule.seconds, 100.0f) << rule.level;
        EXPECT_LE(rule.seconds, 500.0f) << rule.level;
        EXPECT_EQ(std::string(rule.task).rfind("Hunt ", 0), 0u) << rule.level;
        dry += rule.startsDry ? 1 : 0;
    }
    EXPECT_EQ(dry, 11);
}

TEST(LevelTable, ANumberWithoutALevelHasNoRow) {
    for (int32_t outside : {0, 26, -1, INT32_MIN, INT32_MAX})
        EXPECT_EQ(levelRule(outside), nullptr) << outside;
}

}  // namespace
}  // namespace mf
