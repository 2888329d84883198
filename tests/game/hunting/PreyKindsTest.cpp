#include <algorithm>
// The prey-kind table against a few of its rules written out on their own.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "character/ThirdPersonCharacter.h"
#include "hunting/PreyKinds.h"

namespace mf {
namespace {

using enum EatStep;
using Steps = std::vector<EatStep>;

Steps stepsOf(const char* tag) {
    const PreyKind* kind = findPreyKind(tag);
    if (!kind) return {};
    return Steps(kind->eatingSteps.begin(), kind->eatingSteps.end());
}

TEST(PreyKinds, HoldTheKindsAsWrittenOut) {
    ASSERT_EQ(kPreyKinds.size(), 10u);
    EXPECT_EQ(std::string(kPreyKinds.front().tag), "man1") << "the contact handler tests man1 first";
    EXPECT_EQ(findPreyKind("man1")->carriedChild, 6);
    EXPECT_EQ(findPreyKind("goat")->carriedChild, 11);
    EXPECT_EQ(findPreyKind("hiphop")->checkDelay, 0.0f);
    EXPECT_EQ(findPreyKind("zebra")->checkDelay, 1.0f);
    EXPECT_EQ(std::string(findPreyKind("tabi")->removal), "RemoveEnemy");
    EXPECT_EQ(findPreyKind("tabi")->flag, &ThirdPersonCharacter::tabi);
    EXPECT_EQ(stepsOf("man1"), (Steps{HideVolume, HideRoot, HideAttackButton, DestroyRoot, ShowPlaceholder,
                                      ShowCarried, HideControls, SetFlag, ScheduleRemoval}));
    EXPECT_EQ(stepsOf("cow"), (Steps{HideVolume, DestroyRoot, ShowCarried, HideControls, HideAttackButton,
                                     ShowPlaceholder, SetFlag, ScheduleRemoval}));
    EXPECT_EQ(findPreyKind("Swim"), nullptr);
    EXPECT_EQ(findPreyKind("Man1"), nullptr) << "tags compare exactly";
}

// Only tabi's removal brings the attack button back before the panel goes; only man1 and
// stag hide the prey's root; every kind has a tag, flag, carried model and removal of its own.
TEST(PreyKinds, EveryKindIsAWholeMealOfItsOwn) {
    std::set<std::string> tags, removals;
    std::set<bool*> flags;
    std::set<int32_t> children;
    for (const PreyKind& kind : kPreyKinds) {
        tags.insert(kind.tag);
        removals.insert(kind.removal);
        flags.insert(kind.flag);
        children.insert(kind.carriedChild);
        EXPECT_EQ(kind.attackButtonFirst, std::string(kind.tag) == "tabi") << kind.tag;
        const Steps steps(kind.eatingSteps.begin(), kind.eatingSteps.end());
        const bool hidesRoot = std::find(steps.begin(), steps.end(), HideRoot) != steps.end();
        EXPECT_EQ(hidesRoot, std::string(kind.tag) == "man1" || std::string(kind.tag) == "stag") << kind.tag;
        for (EatStep step :
             {HideVolume, DestroyRoot, ShowCarried, HideControls, HideAttackButton, ShowPlaceholder})
            EXPECT_EQ(std::count(steps.begin(), steps.end(), step), 1) << kind.tag;
        // The flag and the removal come last, so a failing step leaves no meal half begun.
        ASSERT_GE(steps.size(), 2u);
        EXPECT_EQ(steps[steps.size() - 2], SetFlag) << kind.tag;
        EXPECT_EQ(steps.back(), ScheduleRemoval) << kind.tag;
    }
    EXPECT_EQ(tags.size(), 10u);
    EXPECT_EQ(removals.size(), 10u);
    EXPECT_EQ(flags.size(), 10u);
    EXPECT_EQ(children.size(), 10u);
    EXPECT_EQ(children.count(0) + children.count(2), 0u) << "children 0 and 2 of the model carry nothing";
}

}  // namespace
}  // namespace mf
