/*
 * Feeds finger presses, moves and releases to PointerHolds against a hand-built PanelFrame and
 * checks what the game would read from them. A jump goes into the InputQueue once, at the press,
 * whereas crouch and the stick are states read back from the holds. Those states belong to a
 * finger id and last until that finger is released or keepShown finds the control gone. The frame
 * is passed in with each call, so a test can hide or cover controls just by handing over another
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/core/InputQueue.h"
#include "engine/core/SceneNode.h"
#include "shell/input/PointerHolds.h"

namespace mf {
namespace {

// The play controls as the HUD lays them out at 1280x720: the stick bottom-left, jump and
// crouch on the right.
class TouchControls : public testing::Test {
protected:
    TouchControls() {
        frame.stick = UiRect{40, 420, 260, 260};
        // In a solid the two numbers are indices, of a button and of a control, with -1 for none;
        // the stick has neither and is marked by the flag instead.
        frame.solids.push_back({*frame.stick, -1, -1, true});
        addControl(jump, {890, 590, 150, 90});
        addControl(crouch, {890, 510, 150, 64});
    }
    void addControl(const std::shared_ptr<SceneNode>& node, UiRect rect) {
        // The index is taken before the control is added, so it names the one pushed on the next
        // line: 0 for jump, 1 for crouch. Swapping the two lines would make each solid point one
        // too far.
        frame.solids.push_back({rect, -1, static_cast<int>(frame.controls.size())});
        frame.controls.push_back({node, rect, node->id() == "JumpBtn" ? "jump" : "crouch"});
    }

    std::shared_ptr<SceneNode> jump = std::make_shared<SceneNode>("JumpBtn", "", true, nullptr);
    std::shared_ptr<SceneNode> crouch = std::make_shared<SceneNode>("CrouchBtn", "", true, nullptr);
    static constexpr UiPoint kOnJump{960, 630};
    static constexpr UiPoint kOnCrouch{960, 540};
    // The jumps queued since the last look.
    size_t jumpsQueued() {
        // Taking the presses empties the queue, so a second call counts only newer jumps; presses
        // of other kinds are dropped uncounted.
        std::vector<InputQueue::Press> presses = input.takePresses();
        return static_cast<size_t>(std::count_if(
            presses.begin(), presses.end(),
            [](const InputQueue::Press& p) { return std::holds_alternative<InputQueue::Jump>(p); }));
    }

    PanelFrame frame;
    InputQueue input;
    PointerHolds holds;
};

TEST_F(TouchControls, JumpPressesOnceAndCrouchHoldsUntilLifted) {
    EXPECT_TRUE(holds.press(1, kOnJump, frame, input));
    EXPECT_EQ(jumpsQueued(), 1u);
    holds.move(1, {970, 640}, frame);
    EXPECT_EQ(jumpsQueued(), 0u) << "one press is one jump, however long it is held";
    EXPECT_FALSE(holds.crouchHeld());
    EXPECT_EQ(holds.heldControls(), std::vector<std::string>{"JumpBtn"});
    holds.release(1);
    EXPECT_TRUE(holds.heldControls().empty());

    EXPECT_TRUE(holds.press(2, kOnCrouch, frame, input));
    EXPECT_TRUE(holds.crouchHeld());
    EXPECT_EQ(jumpsQueued(), 0u);
    // (100, 100) lies on no control at all.
    holds.move(2, {100, 100}, frame);  // sliding off does not let go
    EXPECT_TRUE(holds.crouchHeld());
    holds.release(2);
    EXPECT_FALSE(holds.crouchHeld());
}

TEST_F(TouchControls, TwoFingersSteerAndCrouchAtOnce) {
    UiPoint centre = frame.stick->center();
    EXPECT_TRUE(holds.press(7, centre, frame, input));
    // The stick's right edge is 130 from its centre, so this finger has left the rectangle and
    // still steers, at full deflection.
    holds.move(7, {centre.x + 200, centre.y}, frame);
    EXPECT_TRUE(holds.press(8, kOnCrouch, frame, input));
    ASSERT_TRUE(holds.stick().has_value());
    EXPECT_FLOAT_EQ(holds.stick()->x, 1.0f);
    EXPECT_TRUE(holds.crouchHeld());
    holds.release(8);
    EXPECT_FALSE(holds.crouchHeld());
    EXPECT_TRUE(holds.stick().has_value()) << "lifting the crouch finger keeps the stick";
    holds.release(7);
    EXPECT_FALSE(holds.stick().has_value());
}

TEST_F(TouchControls, StickReadsRightAndUpPositiveAndNeverLongerThanOne) {
    struct Case {
        UiPoint offset;  // from the stick's centre, in window points (y down)
        UiPoint value;
    };
    // Half the width is 130, and 0.6 of that gives 78: a finger 39 to the right reads 0.5, and one
    // 78 away already reads 1.
    const float r = 260.0f / 2 * 0.6f;  // full deflection
    // Each part of a length-1 diagonal, about 0.707. The last case would read (3, 3) unclamped;
    // shortening it keeps the direction, and y turns positive because the finger moved up.
    const float d = 1.0f / std::sqrt(2.0f);
    const Case cases[] = {
        {{0, 0}, {0, 0}},          {{r / 2, 0}, {0.5f, 0}},   {{-r, 0}, {-1, 0}}, {{0, -r}, {0, 1}},
        {{0, r / 4}, {0, -0.25f}}, {{3 * r, -3 * r}, {d, d}},  // far out on the diagonal: clamped to length 1
    };
    UiPoint centre = frame.stick->center();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        ASSERT_TRUE(holds.press(1, centre, frame, input));
        holds.move(1, {centre.x + c.offset.x, centre.y + c.offset.y}, frame);
        ASSERT_TRUE(holds.stick().has_value());
        EXPECT_NEAR(holds.stick()->x, c.value.x, 1e-5f);
        EXPECT_NEAR(holds.stick()->y, c.value.y, 1e-5f);
        // Ends the hold so that the next case can press with the same finger id.
        holds.release(1);
    }
}

TEST_F(TouchControls, HiddenOrCoveredControlsHoldNothing) {
    ASSERT_TRUE(holds.press(1, kOnCrouch, frame, input));
    ASSERT_TRUE(holds.press(2, frame.stick->center(), frame, input));
    // The pause menu hides the controls: the holds end there, before the finger lifts.
    PanelFrame paused;
    // This frame has no stick and no controls. Fingers 1 and 2 are not released here, so the
    // presses below use new ids.
    holds.keepShown(paused);
    EXPECT_FALSE(holds.crouchHeld());
    EXPECT_FALSE(holds.stick().has_value());

    // A panel drawn over the controls takes their touches.
    PanelFrame covered = frame;
    // Added last, so it lies over the others; with both indices -1 it blocks touches without being
    // a control.
    covered.solids.push_back({UiRect{0, 0, 1280, 720}, -1, -1});
    EXPECT_FALSE(holds.press(3, kOnJump, covered, input));
    EXPECT_FALSE(holds.press(4, covered.stick->center(), covered, input));
    EXPECT_EQ(jumpsQueued(), 0u);
    EXPECT_TRUE(holds.heldControls().empty());
}

}  // namespace
}  // namespace mf
