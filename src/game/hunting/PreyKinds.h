#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "character/ThirdPersonCharacter.h"

namespace mf {

// The steps of eating a prey, in the orders the kinds run them.
enum class EatStep {
    HideVolume,        // the touched volume, so it cannot be touched again
    HideRoot,          // the prey's root
    DestroyRoot,       // the whole prey leaves the level
    ShowCarried,       // the prey's model in the crocodile's jaws
    HideControls,      // the touch controls
    HideAttackButton,  // the attack button
    ShowPlaceholder,   // the panel that stands in for the controls meanwhile
    SetFlag,           // the kind's flag: the crocodile plays its eating animation
    ScheduleRemoval,   // the kind's removal operation, once the meal is over
};

// The eating orders; most kinds share the first.
namespace eating {
using enum EatStep;
// clang-format off
inline constexpr EatStep kMost[] = {HideVolume, DestroyRoot, ShowCarried, HideControls, HideAttackButton, ShowPlaceholder, SetFlag, ScheduleRemoval};
inline constexpr EatStep kMan[] = {HideVolume, HideRoot, HideAttackButton, DestroyRoot, ShowPlaceholder, ShowCarried, HideControls, SetFlag, ScheduleRemoval};
inline constexpr EatStep kStag[] = {HideVolume, DestroyRoot, HideRoot, ShowCarried, HideControls, HideAttackButton, ShowPlaceholder, SetFlag, ScheduleRemoval};
inline constexpr EatStep kHorse[] = {HideVolume, DestroyRoot, ShowCarried, HideControls, ShowPlaceholder, HideAttackButton, SetFlag, ScheduleRemoval};
// clang-format on
}  // namespace eating

// One prey kind: the tag of its trigger volume, the flag set while it is eaten, the child
// of the crocodile's model that carries it, the removal operation that ends the meal with
// the delay of the completion check after it, the order of its eating steps, and whether
// the removal brings the attack button back before it hides the placeholder panel.
struct PreyKind {
    const char* tag;
    bool* flag;
    int32_t carriedChild;
    const char* removal;
    float checkDelay;
    std::span<const EatStep> eatingSteps;
    bool attackButtonFirst;
};

// In the order the contact handler tests the tags. tools/levelgen.py reads the tags from
// these rows: keep one row a line, in this form.
// clang-format off
inline constexpr std::array<PreyKind, 10> kPreyKinds = {{
    {"man1", &ThirdPersonCharacter::man1, 6, "RemoveMan", 1.0f, eating::kMan, false},
    {"swimmer", &ThirdPersonCharacter::swimmer, 7, "RemoveSwimmer", 1.0f, eating::kMost, false},
    {"hiphop", &ThirdPersonCharacter::hiphop, 1, "RemoveHiphop", 0.0f, eating::kMost, false},
    {"tabi", &ThirdPersonCharacter::tabi, 4, "RemoveEnemy", 1.0f, eating::kMost, true},
    {"zebra", &ThirdPersonCharacter::zebra, 3, "RemoveZebra", 1.0f, eating::kMost, false},
    {"stag", &ThirdPersonCharacter::stag, 5, "RemoveStag", 1.0f, eating::kStag, false},
    {"horse", &ThirdPersonCharacter::horse, 8, "RemoveHorse", 1.0f, eating::kHorse, false},
    {"chicken", &ThirdPersonCharacter::chicken, 9, "RemoveChicken", 1.0f, eating::kMost, false},
    {"cow", &ThirdPersonCharacter::cow, 10, "RemoveCow", 1.0f, eating::kMost, false},
    {"goat", &ThirdPersonCharacter::goat, 11, "RemoveGoat", 1.0f, eating::kMost, false},
}};
// clang-format on

// The kind whose volumes carry this tag; null for anything that is not prey.
constexpr const PreyKind* findPreyKind(std::string_view tag) {
    for (const PreyKind& kind : kPreyKinds) {
        if (tag == kind.tag) return &kind;
    }
    return nullptr;
}

}  // namespace mf
