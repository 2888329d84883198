/*
 * Checks how animator controllers and rigs are read from JSON and what they compute once read.
 * Small specs held as text are parsed as they stand for the expected results, then parsed afresh
 * and broken in one place to see that parse throws a GameError. The last test loads the real
 * content from MF_CONTENT_DIR, so it fails when a shipped file loses a state or parameter listed
 * there.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "platform/Errors.h"

namespace mf {
namespace {

using nlohmann::json;

// The broken cases below address this text by JSON pointer, so renaming a state or reordering the
// transitions changes what they hit. "Fall" is left empty to show the defaults.
const char* kController = R"({
  "parameters": {"Forward": 0.0, "Turn": 0.0, "OnGround": true, "Crouch": false},
  "start": "Walk",
  "states": {"Walk": {"cycle": 2, "speeds": [[0, 0], [0.5, 1], [1, 4]], "turn": 0.5}, "Fall": {}},
  "transitions": [{"from": "Walk", "to": "Fall", "when": {"OnGround": false}},
                  {"from": "any", "to": "Walk", "when": {"OnGround": true, "Forward": {"above": 0.1}}}]
})";

TEST(AnimatorControllerTest, ReadsParametersStatesAndTransitions) {
    auto controller = AnimatorController::parse(json::parse(kController), "test");
    EXPECT_EQ(controller.start, "Walk");
    // Parameters are sorted by the kind of their JSON value: the two numbers land in floats, true
    // and false in bools.
    EXPECT_EQ(controller.floats.size(), 2u);
    EXPECT_TRUE(controller.bools.at("OnGround"));
    EXPECT_EQ(controller.states.at("Walk").cycle, 2.0f);
    // "Fall" gives no cycle, so this is the default.
    EXPECT_EQ(controller.states.at("Fall").cycle, 1.0f);
    ASSERT_EQ(controller.transitions.size(), 2u);
    // "any" is stored as an empty `from`.
    EXPECT_EQ(controller.transitions[1].from, "");
    ASSERT_EQ(controller.transitions[1].conditions.size(), 2u);
    const auto& walk = controller.states.at("Walk");
    // Speeds run straight between the listed points and hold at both ends. Forward 0.75 is halfway
    // from (0.5, 1) to (1, 4), which gives 1 + 0.5 * 3 = 2.5, while -1 and 3 give the end speeds 0
    // and 4.
    struct {
        float forward, speed;
    } speeds[] = {{-1, 0}, {0, 0}, {0.25f, 0.5f}, {0.5f, 1}, {0.75f, 2.5f}, {1, 4}, {3, 4}};
    for (auto s : speeds) EXPECT_FLOAT_EQ(controller.groundSpeed(walk, s.forward), s.speed) << s.forward;
}

// `value` is parsed as JSON, so a string needs its own quotes inside the C++ literal.
struct BrokenCase {
    const char* name;
    const char* pointer;  // JSON pointer of the value to replace
    const char* value;
    const char* message;  // part of the error
};

class AnimatorControllerErrorTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(AnimatorControllerErrorTest, NamesTheFileAndThePlace) {
    const BrokenCase& c = GetParam();
    json spec = json::parse(kController);
    // Indexing by pointer adds a key that is not there, so "/blend" brings in a new field while
    // "/start" replaces an existing one.
    spec[json::json_pointer(c.pointer)] = json::parse(c.value);
    try {
        // The name is only a label for messages here, as the spec is already in memory. FAIL is
        // reached only if parse lets the spec through, and an exception of another type escapes
        // the catch and fails the test too.
        AnimatorController::parse(spec, "animators/x.json");
        FAIL() << "accepted";
    } catch (const GameError& failure) {
        std::string message = failure.what();
        EXPECT_NE(message.find("animators/x.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// SpeedsMustRise repeats forward 0, so equal neighbours count as not rising, and
// CycleMustBePositive shows that 0 itself is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerErrorTest,
    ::testing::Values(
        BrokenCase{"UnknownField", "/blend", "1", "unknown field \"blend\""},
        BrokenCase{"UnknownStart", "/start", R"("Run")", ".start"},
        BrokenCase{"TransitionToNowhere", "/transitions/0/to", R"("Swim")", "unknown state \"Swim\""},
        BrokenCase{"ConditionOnUnknownParameter", "/transitions/0/when/Jump", "true",
                   "unknown parameter \"Jump\""},
        BrokenCase{"BoolConditionNeedsABool", "/transitions/0/when/OnGround", "1", "true or false"},
        BrokenCase{"FloatConditionNeedsAboveOrBelow", "/transitions/1/when/Forward", R"({"near": 1})",
                   "unknown field \"near\""},
        BrokenCase{"SpeedsMustRise", "/states/Walk/speeds", "[[0, 0], [0, 1]]", "must rise"},
        BrokenCase{"CycleMustBePositive", "/states/Walk/cycle", "0", "above 0"},
        BrokenCase{"ParameterOfNoKind", "/parameters/Mood", R"("sad")", "number or true/false"},
        BrokenCase{"SpeedsNeedForward", "/parameters", R"({"Turn": 0, "OnGround": true})", "\"Forward\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Two channels move the jaw in "chew", one turning and one shifting it, so their sum can be
// checked; "rest" is a valid state with no channels.
const char* kRig = R"({
  "groups": ["jaw", "tail"],
  "start": "chew",
  "states": {"chew": [{"group": "jaw", "rotate": [1, 0, 0], "base": 10, "amplitude": 10, "frequency": 2},
                      {"group": "jaw", "offset": [0, 0, 1], "amplitude": 0.1, "frequency": 1, "phase": 90}],
             "spin": [{"group": "tail", "rotate": [0, 1, 0], "rate": 30}],
             "rest": []}
})";

TEST(RigTest, ChannelsAddUpPerGroup) {
    Rig rig = Rig::parse(json::parse(kRig), "test");
    // A channel gives base + amplitude * sin(360 * frequency * t + phase), in degrees, plus rate *
    // t. For the jaw at t = 0.125 the rotation is 10 + 10 * sin(90) = 20 and the offset 0.1 *
    // sin(45 + 90) = 0.0707. The tail in "spin" has turned 30 * 2 = 60 at t = 2.
    struct Case {
        const char* state;
        const char* group;
        float t;
        Pose expected;
    } cases[] = {
        {"chew", "jaw", 0.0f, {{10, 0, 0}, {0, 0, 0.1f}}},
        {"chew", "jaw", 0.125f, {{20, 0, 0}, {0, 0, 0.1f * 0.70710678f}}},
        {"chew", "jaw", 0.5f, {{10, 0, 0}, {0, 0, -0.1f}}},
        {"chew", "tail", 0.3f, {{0, 0, 0}, {0, 0, 0}}},
        {"spin", "tail", 2.0f, {{0, 60, 0}, {0, 0, 0}}},
        {"rest", "jaw", 1.0f, {{0, 0, 0}, {0, 0, 0}}},
    };
    for (const auto& c : cases) {
        Pose pose = rig.pose(c.state, c.group, c.t);
        // The length of the difference covers all three axes with one check.
        EXPECT_NEAR((pose.rotation - c.expected.rotation).length(), 0.0f, 1e-4) << c.state << " " << c.t;
        EXPECT_NEAR((pose.offset - c.expected.offset).length(), 0.0f, 1e-5) << c.state << " " << c.t;
    }
    // An unknown state or group throws, unlike a listed group that the state does not move, which
    // gives the zero pose of "chew" with "tail" above.
    EXPECT_THROW(rig.pose("dance", "jaw", 0), GameError);
    EXPECT_THROW(rig.pose("chew", "wing", 0), GameError);
}

TEST(RigTest, RefusesChannelsThatMoveNothingOrNoGroup) {
    // In order: a channel with no movement, a group that is not listed, a vector of two numbers
    // and an unknown field.
    for (const char* channel : {R"({"group": "jaw"})", R"({"group": "wing", "rotate": [1, 0, 0]})",
                                R"({"group": "jaw", "rotate": [1, 0]})", R"({"group": "jaw", "spin": 1})"}) {
        json spec = json::parse(kRig);
        // Only the first channel is swapped; the second stays valid, so the refusal comes from the
        // new one.
        spec["states"]["chew"][0] = json::parse(channel);
        EXPECT_THROW(Rig::parse(spec, "test"), GameError) << channel;
    }
}

struct ShippedRig {
    const char* name;
    std::vector<std::string> states;
};

// Names are matched exactly, so renaming a state or parameter in the content means changing these
// lists as well.
TEST(ShippedAnimatorsTest, CarryTheStatesTheGameAsksFor) {
    auto crocodile = AnimatorController::load(MF_CONTENT_DIR, "crocodile");
    for (const char* state : {"Grounded", "Airborne", "Crouching"})
        EXPECT_TRUE(crocodile.states.count(state));
    for (const char* name : {"Forward", "Turn", "Jump", "JumpLeg"}) EXPECT_TRUE(crocodile.floats.count(name));
    for (const char* name : {"Crouch", "OnGround"}) EXPECT_TRUE(crocodile.bools.count(name));
    // With no speed at full forward the grounded crocodile would have nothing to move it. at()
    // throws if "Grounded" is missing, which ends the test here.
    EXPECT_GT(crocodile.groundSpeed(crocodile.states.at("Grounded"), 1.0f), 0.0f);

    // prey, person and bird must all offer the same four states.
    ShippedRig rigs[] = {
        {"crocodile", {"walk_0", "walkBite", "swim_5", "biteLow", "idleStand_0", "Take 001_4"}},
        {"prey", {"idle", "walk", "run", "struggle"}},
        {"person", {"idle", "walk", "run", "struggle"}},
        {"bird", {"idle", "walk", "run", "struggle"}},
        {"display", {"turn", "still", "sway"}},
    };
    for (const auto& shipped : rigs) {
        Rig rig = Rig::load(MF_CONTENT_DIR, shipped.name);
        for (const auto& state : shipped.states)
            EXPECT_TRUE(rig.states.count(state)) << shipped.name << " " << state;
    }
    // A name with a path in it has to be refused just like one that does not exist.
    EXPECT_THROW(Rig::load(MF_CONTENT_DIR, "../scenes/GamePlay"), GameError);
    EXPECT_THROW(Rig::load(MF_CONTENT_DIR, "nothing_here"), GameError);
}

}  // namespace
}  // namespace mf
