#pragma once

#include <array>
#include <cstdint>

namespace mf {

// One level's rules: the countdown it gives, the task its instruction panel shows, and
// whether entering it clears Swim. The hunt now sets Swim afresh from where the crocodile
// starts, so that clearing changes nothing; the column stays for the level generator.
struct LevelRule {
    int32_t level;
    float seconds;
    const char* task;
    bool startsDry;
};

// Row n-1 is level n. The task's count stops at five people however many prey a level
// holds. tools/levelgen.py reads these rows too (each level holds as many prey as its task
// asks for; a level that keeps the water flag starts in or beside water): keep one row a
// line, in this form.
// clang-format off
inline constexpr std::array<LevelRule, 25> kLevelRules = {{
    {1, 100, "Hunt 1 person", true},
    {2, 200, "Hunt 2 person", true},
    {3, 250, "Hunt 3 person", false},
    {4, 350, "Hunt 2 person", false},
    {5, 350, "Hunt 3 person", true},
    {6, 400, "Hunt 3 person", true},
    {7, 400, "Hunt 3 person", false},
    {8, 500, "Hunt 4 person", false},
    {9, 500, "Hunt 4 person", true},
    {10, 500, "Hunt 5 person", false},
    {11, 500, "Hunt 5 person", false},
    {12, 500, "Hunt 5 person", false},
    {13, 150, "Hunt 5 person", true},
    {14, 500, "Hunt 5 person", false},
    {15, 500, "Hunt 5 person", true},
    {16, 500, "Hunt 3 person", true},
    {17, 500, "Hunt 3 person", false},
    {18, 500, "Hunt 4 person", false},
    {19, 500, "Hunt 4 person", true},
    {20, 500, "Hunt 5 person", false},
    {21, 500, "Hunt 5 person", false},
    {22, 500, "Hunt 5 person", false},
    {23, 500, "Hunt 5 person", true},
    {24, 500, "Hunt 5 person", false},
    {25, 500, "Hunt 5 person", true},
}};
// clang-format on

inline constexpr int32_t kLevelCount = static_cast<int32_t>(kLevelRules.size());

// The row of a level; null for a number without a level.
constexpr const LevelRule* levelRule(int32_t level) {
    if (level < 1 || level > kLevelCount) return nullptr;
    return &kLevelRules[static_cast<size_t>(level - 1)];
}

// Row n-1 is level n: a table that skips or repeats a level does not build.
constexpr bool rowsInLevelOrder() {
    for (size_t i = 0; i < kLevelRules.size(); ++i) {
        if (kLevelRules[i].level != static_cast<int32_t>(i) + 1) return false;
    }
    return true;
}
static_assert(rowsInLevelOrder());

}  // namespace mf
