/*
 * Plays a simulated world through its stick, jump and crouch inputs and checks what reaches the
 * crocodile: position, heading, capsule height and played clip. Input is set on the world, frames
 * are advanced, and the result is read back from the scene objects or from the trace. DrivenTest
 * serves the single-crocodile scenes, and its open() has to come before any other step because it
 * writes the stored choices the scene starts from. The parameterised cases build their own world
 * for each numbered crocodile, and one free test covers the turning of stick axes into a world
 * direction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../hunting/HuntFixture.h"
#include "CaseName.h"
#include "CrocodileFixture.h"
#include "TestWorld.h"
#include "character/CharacterInput.h"
#include "character/ThirdPersonCharacter.h"
#include "platform/Animator.h"
#include "platform/Body.h"
#include "platform/PrefStore.h"

namespace mf {
namespace {

// The crocodile placed by a level manager, with its touch controls shown, its input
// script and its contact rules; `scenery` is placed ahead of it along +z.
std::string drivenScene(const std::string& scenery) {
    // The id "Croc" in the players list is the object that crocodileScene creates, so the two
    // strings have to agree on it.
    std::string level =
        R"({ "id": "Lvl", "active": false, "children": [ { "id": "Start", "position": [0, 0, 0] } ] },
  { "id": "Controls" },
  { "id": "LevelManager", "components": [ { "type": "LevelManager", "levels": ["Lvl"], "startPos": ["Start"],
      "players": ["Croc"], "Controls": "Controls" } ] })";
    // The extra components start with a comma because crocodileScene appends them straight after
    // the last component. Scenery gets its comma only when there is some, since a dangling comma
    // would not be valid JSON. The trigger capsule is wider than the solid one, radius 0.5 against
    // 0.25, so contact rules can fire before bodies touch.
    return testing::crocodileScene(level + (scenery.empty() ? "" : ",\n" + scenery),
                                   R"(, { "type": "CharacterInput" },
      { "type": "PlayerCollision", "Controls": "Controls", "Enemies": ["Model"] },
      { "type": "Collider", "shape": "capsule", "height": 1.1, "radius": 0.5, "center": [0, 0.5, 0], "trigger": true })");
}

class DrivenTest : public ::testing::Test {
protected:
    // Each call loads the scene afresh, so references to components must be fetched after it. The
    // 0.3 seconds let the crocodile settle on the ground before input arrives.
    void open(const std::string& scenery) {
        world.prefs().setInt("levelNumber", 1);
        world.prefs().setInt("CurrentPlayer", 0);
        world.openJson(drivenScene(scenery));
        world.advance(0.3);
    }
    // Frames until `done` holds, for at most `seconds`; whether it came to hold.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        // The limit is world time, not a number of frames. The condition is tested before each
        // frame and once more after the last, so one met by the final frame still counts, and one
        // that already holds returns without stepping.
        double end = world.appTime() + seconds;
        while (world.appTime() < end) {
            if (done()) return true;
            world.frame();
        }
        return done();
    }
    Vec3 position() { return world.object("Croc").position(); }
    // Reads the solid capsule, 1.0 when standing, and not the trigger of height 1.1.
    float height() { return world.component<CapsuleShape>("Croc").height(); }

    TestWorld world;
};

TEST(WorldMove, StickAxesFollowTheCameraFlattened) {
    TestWorld world;
    world.openJson(R"({ "scene": "Cameras", "objects": [
      { "id": "Level", "rotation": [0, 90, 0] },
      { "id": "Tilted", "rotation": [30, 0, 0] } ] })");
    struct Case {
        const char* camera;
        float horizontal, vertical;
        Vec3 expected;
    };
    // A yaw of 90 turns forward into +x and right into -z. A pitch of 30 would leave forward with
    // a z of only about 0.87, so the expected full 1 shows that it is brought back to length one
    // after flattening. The diagonal keeps its length of about 1.41; cutting it down is left to
    // Move.
    const Case cases[] = {
        {"", 0, 1, {0, 0, 1}},
        {"", 1, 0, {1, 0, 0}},
        {"", 1, 1, {1, 0, 1}},
        {"Level", 0, 1, {1, 0, 0}},
        {"Level", 1, 0, {0, 0, -1}},
        {"Tilted", 0, 1, {0, 0, 1}},
        {"Tilted", -0.5f, 0, {-0.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        // An empty name gives a default SceneObject, which stands for having no camera and selects
        // the world axes.
        SceneObject camera = *c.camera ? world.object(c.camera) : SceneObject{};
        Vec3 move = CharacterInput::worldMove(c.horizontal, c.vertical, camera);
        EXPECT_NEAR(move.x, c.expected.x, 1e-5f) << c.camera << " " << c.horizontal << "," << c.vertical;
        EXPECT_NEAR(move.y, c.expected.y, 1e-5f) << c.camera << " " << c.horizontal << "," << c.vertical;
        EXPECT_NEAR(move.z, c.expected.z, 1e-5f) << c.camera << " " << c.horizontal << "," << c.vertical;
    }
}

TEST_F(DrivenTest, TheStickWalksAndTurnsTheCrocodile) {
    open("");
    world.stick(0, 1);
    ASSERT_TRUE(runUntil([&] { return position().z > 2.0f; }, 6.0));
    EXPECT_NEAR(position().x, 0.0f, 0.1f);
    EXPECT_TRUE(world.traced("play Model \"walk_0\""));

    // Releasing the stick has to bring back the resting clip and also end the forward motion, so
    // the position is compared across a second half second.
    world.stick(0, 0);
    world.advance(0.5);
    EXPECT_EQ(world.component<ModelAnimator>("Model").playing(), "idleStand_0");
    float stopped = position().z;
    world.advance(0.5);
    EXPECT_NEAR(position().z, stopped, 0.05f);

    world.stick(1, 0);  // no camera: right is world +x
    ASSERT_TRUE(
        runUntil([&] { return std::fabs(world.object("Croc").eulerAngles().y - 90.0f) < 10.0f; }, 3.0));
    EXPECT_GT(position().x, 0.0f);
}

TEST_F(DrivenTest, HiddenControlsGiveAStillStickAndNoJump) {
    open("");
    // The stick and the jump are set after hiding, so both are live inputs that the hidden
    // controls have to hold back.
    world.object("Controls").setActive(false);
    world.stick(0, 1);
    world.jump();
    world.advance(1.0);
    EXPECT_NEAR(position().z, 0.0f, 0.05f);
    EXPECT_NEAR(position().y, 0.0f, 0.1f);
    world.object("Controls").setActive(true);
    world.stick(0, 0);
    world.advance(0.5);  // the press made while hidden is gone
    EXPECT_NEAR(position().y, 0.0f, 0.1f);
}

TEST_F(DrivenTest, AJumpCarriesTheCrocodileOntoALedge) {
    // The box spans y 0 to 0.5 and z 4 to 12, so its top is the 0.5 expected at the end.
    open(R"({ "id": "Ledge", "position": [0, 0.25, 8],
      "components": [ { "type": "Collider", "shape": "box", "size": [10, 0.5, 8] } ] })");
    world.stick(0, 1);
    ASSERT_TRUE(runUntil([&] { return position().z > 2.5f; }, 6.0));
    world.jump();
    ASSERT_TRUE(runUntil([&] { return position().y > 1.0f; }, 1.0));  // up in the air
    // Both conditions are needed: the ground before the ledge also counts as grounded, and z above
    // 5 can be reached in mid-air.
    ASSERT_TRUE(runUntil(
        [&] { return position().z > 5.0f && world.component<ThirdPersonCharacter>("Croc").isGrounded(); },
        6.0));
    EXPECT_NEAR(position().y, 0.5f, 0.1f);
}

// However hard a crocodile comes down, and also when it jumps against a wall and drops back
// at its foot, it stands on the ground again and walks on.
TEST_F(DrivenTest, EveryCrocodileLandsFromAJumpAndWalksOn) {
    struct Crocodile {
        float jumpPower, gravityMultiplier;
    };
    // Without losses a jump rises to power squared over twice the gravity: {12, 2} gives 144 /
    // 39.24, about 3.7, and {16, 1} about 13. The latter stays up for roughly 3.3 seconds, well
    // within the 6 allowed for landing.
    const std::vector<Crocodile> crocodiles = {{12, 2}, {10, 2.5f}, {11, 1.6f}, {13, 3}, {16, 1}};
    // The wall's near face is at z 2 and its top at y 3, so every jump starts in front of it.
    const std::vector<std::string> sceneries = {
        "",
        R"({ "id": "Wall", "position": [0, 1.5, 3],
             "components": [ { "type": "Collider", "shape": "box", "size": [10, 3, 2] } ] })",
    };
    for (const std::string& scenery : sceneries) {
        for (const Crocodile& c : crocodiles) {
            // Jumps taken at several moments of the walk, so the landing falls at every
            // point of a physics step.
            for (float jumpAt : {0.5f, 0.63f, 0.71f, 0.84f, 0.97f}) {
                SCOPED_TRACE(::testing::Message()
                             << "jump " << c.jumpPower << " gravity x" << c.gravityMultiplier << " at z "
                             << jumpAt << (scenery.empty() ? "" : " by a wall"));
                open(scenery);
                auto& croc = world.component<ThirdPersonCharacter>("Croc");
                croc.m_JumpPower = c.jumpPower;
                croc.m_GravityMultiplier = c.gravityMultiplier;
                world.stick(0, 1);
                ASSERT_TRUE(runUntil([&] { return position().z > jumpAt; }, 6.0));
                world.jump();
                // Height is awaited first, because a crocodile that has not yet left the ground
                // would satisfy the landing test at once.
                ASSERT_TRUE(runUntil([&] { return position().y > 1.0f; }, 1.0));
                // A height below 0.5 rules out coming to rest on top of the wall.
                ASSERT_TRUE(runUntil([&] { return position().y < 0.5f && croc.isGrounded(); }, 6.0));
                // Walking back leads away from the wall, so the same check works in both
                // sceneries.
                world.stick(0, -1);
                float from = position().z;
                world.advance(1.5);
                EXPECT_LT(position().z, from - 0.5f);
                EXPECT_NEAR(position().y, 0.0f, 0.05f);
            }
        }
    }
}

TEST_F(DrivenTest, CrouchingUnderALowRoofAndStandingUpAfterIt) {
    // The underside is at 0.75 and the roof covers z 3.5 to 6.5: too low for the standing height
    // of 1.0, enough for the crouched 0.5.
    open(R"({ "id": "Roof", "position": [0, 0.8, 5],
      "components": [ { "type": "Collider", "shape": "box", "size": [10, 0.1, 3] } ] })");
    world.crouch(true);
    world.stick(0, 1);
    ASSERT_TRUE(runUntil([&] { return position().z > 5.0f; }, 10.0));
    EXPECT_FLOAT_EQ(height(), 0.5f);
    world.crouch(false);  // still under the roof: the crocodile stays low
    world.advance(0.1);
    EXPECT_FLOAT_EQ(height(), 0.5f);
    EXPECT_TRUE(world.component<Animator>("Croc").getBool("Crouch"));
    // At 7.5 the whole capsule is past the roof's end at 6.5, so nothing overhead keeps it low.
    ASSERT_TRUE(runUntil([&] { return position().z > 7.5f; }, 10.0));
    world.advance(0.1);
    EXPECT_FLOAT_EQ(height(), 1.0f);
    EXPECT_EQ(world.component<CapsuleShape>("Croc").center(), (Vec3{0, 0.5f, 0}));
}

TEST_F(DrivenTest, WalkingThroughWaterSwimsAndLeavingItWalks) {
    // The water is a trigger covering z 3.5 to 6.5, so the crocodile passes through it along the
    // ground.
    open(R"({ "id": "Pond", "tag": "Swim", "position": [0, 0.5, 5],
      "components": [ { "type": "Collider", "shape": "box", "size": [10, 1, 3], "trigger": true } ] })");
    world.stick(0, 1);
    ASSERT_TRUE(runUntil([&] { return ThirdPersonCharacter::Swim; }, 6.0));
    // A short wait lets the clip follow the flag, which can change between two updates of the
    // animation.
    world.advance(0.1);
    EXPECT_EQ(world.component<ModelAnimator>("Model").playing(), "swim_5");
    ASSERT_TRUE(runUntil([&] { return !ThirdPersonCharacter::Swim; }, 6.0));
    EXPECT_GT(position().z, 6.0f);
    world.advance(0.1);
    EXPECT_EQ(world.component<ModelAnimator>("Model").playing(), "walk_0");
    EXPECT_TRUE(world.traced("play Model \"swim_5\""));
}

// Every shipped crocodile, on a flat fixture level of the gameplay scene: a halved capsule
// must still reach the ground, or the crocodile is lifted off it and stands up again.
class ShippedCrocodileTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedCrocodileTest, CrouchesOnTheGroundAndStandsUpAgain) {
    const std::string id = "Croc" + std::to_string(GetParam());
    TestWorld world;
    world.prefs().setInt("levelNumber", 4);
    world.prefs().setInt("CurrentPlayer", GetParam());
    world.openJson(testing::huntScene(testing::preyCount("")));
    world.advance(0.1);
    ASSERT_TRUE(world.click("lvlStart"));
    auto& controller = world.component<ThirdPersonCharacter>(id);
    auto& capsule = world.component<CapsuleShape>(id);
    // Taken before crouching, so the half and the restored height are measured against this
    // crocodile's own capsule.
    const float standing = capsule.height();

    world.crouch(true);
    world.advance(0.1);
    // Checked frame by frame, since a brief lift off the ground would be missed by looking only at
    // the end.
    for (int frame = 0; frame < 30; ++frame) {
        world.frame();
        ASSERT_TRUE(controller.isGrounded()) << id << " frame " << frame;
        ASSERT_FLOAT_EQ(capsule.height(), standing / 2.0f) << id << " frame " << frame;
        ASSERT_NEAR(world.object(id).position().y, 0.0f, 0.01f) << id << " frame " << frame;
    }
    world.crouch(false);
    world.advance(0.1);
    EXPECT_FALSE(controller.isCrouching()) << id;
    EXPECT_FLOAT_EQ(capsule.height(), standing) << id;
}

// Jumps with the stick held across a shipped level's ground: the air's clip shows once per
// jump, and each landing goes straight back to the clip of the ground.
TEST_P(ShippedCrocodileTest, LandsStraightIntoTheWalkWithTheStickHeld) {
    const std::string id = "Croc" + std::to_string(GetParam());
    TestWorld world;
    world.prefs().setInt("levelNumber", 4);
    world.prefs().setInt("CurrentPlayer", GetParam());
    world.open("GamePlay");
    world.advance(0.2);
    ASSERT_TRUE(world.click("lvlStart"));
    // The stick stays held because the clip shown in the air is also the one for resting on land.
    // While moving, it can only come from being airborne.
    world.stick(0.3f, 1.0f);
    world.advance(0.5);
    const std::string airClip = "play " + id + ".Model \"idleStand_0\"";
    const auto airClips = [&] {
        const std::vector<std::string> lines = world.trace();
        return std::count(lines.begin(), lines.end(), airClip);
    };
    // Plays from before the first jump are subtracted, as the crocodile may have rested at the
    // start.
    const auto before = airClips();
    constexpr int kJumps = 6;
    for (int jump = 0; jump < kJumps; ++jump) {
        world.jump();
        world.advance(2.0);
        EXPECT_NE(world.component<ModelAnimator>(id + ".Model").playing(), "idleStand_0")
            << id << " jump " << jump;
    }
    // An extra play would mean the air's clip flickered on a landing; a missing one, that a jump
    // never showed it.
    EXPECT_EQ(airClips() - before, kJumps) << id;
}

// The upper bound is excluded, so the numbers are 0 to 3.
INSTANTIATE_TEST_SUITE_P(Crocodiles, ShippedCrocodileTest, ::testing::Range(0, 4), numbered("Croc"));

}  // namespace
}  // namespace mf
