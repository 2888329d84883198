// The menu's crocodiles are the gameplay's crocodiles: same order, their real figures.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "character/ThirdPersonCharacter.h"
#include "menu/GUIManager.h"
#include "support/TestWorld.h"

namespace mf {
namespace {

std::string figure(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

TEST(MenuCrocodiles, SpecPanelsShowTheGameplayFiguresInCrocodileOrder) {
    struct Row {
        const char* text;  // the spec panel's text object, after "SpecN."
        // A pointer to member lets one loop read a different field for each row.
        float ThirdPersonCharacter::*field;
    };
    const std::vector<Row> rows{
        {"MovingTurn", &ThirdPersonCharacter::m_MovingTurnSpeed},
        {"StationaryTurn", &ThirdPersonCharacter::m_StationaryTurnSpeed},
        {"Jump", &ThirdPersonCharacter::m_JumpPower},
        {"Gravity", &ThirdPersonCharacter::m_GravityMultiplier},
        {"Move", &ThirdPersonCharacter::m_MoveSpeedMultiplier},
        {"Anim", &ThirdPersonCharacter::m_AnimSpeedMultiplier},
    };
    TestWorld gameplay;
    gameplay.prefs().setInt("levelNumber", 1);
    gameplay.open("GamePlay");
    TestWorld menu;
    menu.open("MainMenu");
    const GUIManager& manager = menu.component<GUIManager>("MenuManager");
    ASSERT_EQ(manager.bikes.size(), manager.Specs.size());
    // Empty lists would let the loops below pass without checking anything.
    ASSERT_GE(manager.bikes.size(), 1);

    for (int32_t i = 0; i < manager.Specs.size(); ++i) {
        const std::string croc = "Croc" + std::to_string(i);
        ASSERT_TRUE(gameplay.object(croc)) << "the gameplay scene lacks " << croc;
        const auto& character = gameplay.component<ThirdPersonCharacter>(croc);
        EXPECT_EQ(manager.bikes.at(i).id(), croc);
        const std::string spec = manager.Specs.at(i).id();
        for (const Row& row : rows) {
            const std::string shown = menu.text(spec + "." + row.text);
            const std::string value = figure(character.*row.field);
            // The number stands as a word of its own: "Jump power: 12", "Gravity: 2.5x".
            const auto at = shown.find(": " + value);
            EXPECT_NE(at, std::string::npos)
                << spec << "." << row.text << " \"" << shown << "\" lacks " << value;
            if (at != std::string::npos) {
                // For "Gravity: 2.5x" the match is at 7, so the number starts at 9 and the
                // character after it is at 12, the x.
                const size_t after = at + 2 + value.size();
                // Without this check, "12" would also be accepted inside "125" or "12.5".
                EXPECT_TRUE(after == shown.size() || shown[after] == ' ' || shown[after] == 'x')
                    << spec << "." << row.text << " \"" << shown << "\"";
            }
        }
    }
    // The loop proved that each offered crocodile exists; the next number must not.
    EXPECT_FALSE(gameplay.object("Croc" + std::to_string(manager.Specs.size())))
        << "the gameplay scene has more crocodiles than the menu offers";
}

}  // namespace
}  // namespace mf
