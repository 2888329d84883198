// Timed calls and routines: order, ties, freezing, stopping and dropping.
#include <gtest/gtest.h>

#include "LocalEngine.h"
#include "engine/core/Scene.h"

namespace mf {
namespace {

using Lines = std::vector<std::string>;

// Schedules the probe's operations through its own context, as a behaviour would.
void invoke(Probe& probe, const std::string& op, float delay) {
    // The probe is both the target and the owner of the call, so the call's fate is tied to it;
    // the test on destroyed owners relies on this.
    probe.context().invoke(probe, op, delay);
}

// Two calls fall due at 0.02 s and two at 0.05 s, and within each pair the two probes schedule in
// opposite order. That way neither the order of the objects in the scene nor the order of
// scheduling alone could give the expected list.
TEST(Scheduler, CallsRunInDueOrderWithTiesInTheOrderScheduled) {
    LocalEngine local;
    local.scene("S", R"({"id": "A", "components": [{"type": "Probe"}]},
                       {"id": "B", "components": [{"type": "Probe"}]})");
    local.engine().openNow("S");
    Probe& a = local.probe("A");
    Probe& b = local.probe("B");
    invoke(a, "later", 0.05f);
    invoke(b, "ping", 0.02f);
    invoke(b, "later", 0.05f);
    invoke(a, "ping", 0.02f);
    // One journal is shared by both probes, which is what lets the test see the order between
    // owners.
    Probe::journal.clear();
    local.frame();  // 1/60 s: nothing due yet
    EXPECT_TRUE(journalOf({"ping", "later"}).empty());
    // Four frames in all make about 0.067 s, a frame of room past the 0.05 s calls, so rounding in
    // the summed time cannot decide the result.
    local.frames(3);
    EXPECT_EQ(journalOf({"ping", "later"}), (Lines{"B ping", "A ping", "A later", "B later"}));
    EXPECT_EQ(local.engine().scheduler().pendingCalls(), 0u);
}

// Both calls are due at once and both errors must appear, so a failing call is reported and the
// next one still runs. The name of an operation is only looked up when the call runs.
TEST(Scheduler, AnUnknownOperationIsAReportedFailure) {
    LocalEngine local;
    local.scene("S", R"({"id": "A", "components": [{"type": "Probe"}]})");
    local.engine().openNow("S");
    invoke(local.probe("A"), "noSuchThing", 0.0f);
    invoke(local.probe("A"), "fail", 0.0f);
    local.frame();
    EXPECT_EQ(local.trace("error"), (Lines{"error Probe.noSuchThing: Probe has no operation 'noSuchThing'",
                                           "error Probe.fail: probe failed on purpose"}));
}

TEST(Scheduler, TimeScaleZeroFreezesCallsAndRoutines) {
    LocalEngine local;
    local.scene("S", R"({"id": "A", "components": [{"type": "Probe", "number": 2, "speed": 0.1}]})");
    local.engine().openNow("S");
    Probe& a = local.probe("A");
    // The first step runs inside countdown() and logs 2 before time is frozen, so that line is
    // expected although no game time passes. The next step waits 0.1 s, the same delay as the call
    // below.
    a.countdown();
    invoke(a, "later", 0.1f);
    local.engine().app().setTimeScale(0.0f);
    local.frames(60);
    EXPECT_EQ(journalOf({"later", "2", "1"}), (Lines{"A count 2"}));
    EXPECT_DOUBLE_EQ(local.engine().gameTime(), 0.0);
    EXPECT_EQ(a.fixedUpdates, 0) << "no physics steps either";
    local.engine().app().setTimeScale(1.0f);
    // Seven frames make about 0.117 s. Six would land right on 0.1 s, where rounding of the float
    // delay could go either way.
    local.frames(7);
    // The routine was started before the call was scheduled, yet the call comes first: the order
    // between the two kinds is fixed and does not follow the time of scheduling.
    EXPECT_EQ(journalOf({"later", "2", "1"}), (Lines{"A count 2", "A later", "A count 1"}))
        << "due calls run before resumed routines";
}

TEST(Scheduler, RoutinesWaitGameSecondsAndTheEndOfTheFrame) {
    LocalEngine local;
    local.scene("S", R"({"id": "A", "components": [{"type": "Probe", "number": 2, "speed": 0.5}]})");
    local.engine().openNow("S");
    local.probe("A").countdown();
    EXPECT_EQ(journalOf({"2"}), (Lines{"A count 2"})) << "the first step runs at once";
    // 29 frames are about 0.483 s, just short of the 0.5 s wait, so the step must come in the 30th
    // frame and no earlier.
    local.frames(29);
    EXPECT_EQ(journalOf({"1"}).size(), 0u);
    local.frame();  // 0.5 s
    EXPECT_EQ(journalOf({"1"}), (Lines{"A count 1"}));
    // The second wait ends at 1.0 s, in the 60th frame. That step logs "done" and then waits for
    // the end of the frame, which must come before frames() returns.
    local.frames(30);
    EXPECT_EQ(journalOf({"done", "frame"}), (Lines{"A count done", "A count end of frame"}))
        << "the end-of-frame wait ends in the same frame";
    EXPECT_EQ(local.engine().scheduler().runningRoutines(), 0u);
}

TEST(Scheduler, ARoutineStoppedFromOutsideOrFromInsideEndsSafely) {
    struct Case {
        const char* what;
        // Count at which the routine stops its own handle while it is running. The outside case
        // uses 0 and is stopped before any later count comes up.
        int stopAt;
        bool stopOutside;
        Lines expected;
    };
    const Case table[] = {
        {"from outside", 0, true, {"A count 3"}},
        {"from inside", 2, false, {"A count 3", "A count 2", "A stopped itself"}},
    };
    for (const Case& c : table) {
        LocalEngine local;
        local.scene("S",
                    R"({"id": "A", "components": [{"type": "Probe", "number": 3, "speed": 0.1, "stopAt": )" +
                        std::to_string(c.stopAt) + "}]}");
        local.engine().openNow("S");
        Probe& a = local.probe("A");
        a.countdown();
        // The stop comes right after the first step, so 3 is already logged and nothing else may
        // follow.
        if (c.stopOutside) a.stopCountdown();
        // One second is far more than the three waits of 0.1 s, so a routine that outlived its
        // stop would show up in the journal.
        local.frames(60);
        EXPECT_EQ(journalOf({"3", "2", "1", "done", "itself"}), c.expected) << c.what;
        EXPECT_EQ(local.engine().scheduler().runningRoutines(), 0u) << c.what;
        a.stopCountdown();  // a finished handle is ignored
    }
}

// With number 2 the first step succeeds inside countdown() and the throw comes at count 1, when a
// frame resumes the routine. The exception must become an error line and not escape from frames().
TEST(Scheduler, AThrowingRoutineEndsAndIsReported) {
    LocalEngine local;
    local.scene("S",
                R"({"id": "A", "components": [{"type": "Probe", "number": 2, "speed": 0.1, "flag": true}]})");
    local.engine().openNow("S");
    local.probe("A").countdown();
    local.frames(30);
    EXPECT_EQ(local.trace("error"), (Lines{"error Probe.routine: countdown broke at 1"}));
    EXPECT_EQ(local.engine().scheduler().runningRoutines(), 0u);
}

TEST(Scheduler, WorkOfADestroyedOwnerOrAnEndedSceneIsDropped) {
    LocalEngine local;
    local.scene("S", R"({"id": "A", "components": [{"type": "Probe", "number": 3, "speed": 0.1}]},
                       {"id": "B", "components": [{"type": "Probe", "number": 3, "speed": 0.1}]})");
    local.scene("Next", R"({"id": "C"})");
    local.engine().openNow("S");
    local.probe("A").countdown();
    invoke(local.probe("A"), "later", 0.1f);
    local.probe("B").countdown();
    invoke(local.probe("B"), "later", 0.5f);
    local.engine().find("A")->destroy();
    // Nine frames are 0.15 s: past A's call and both second steps at 0.1 s, but before B's third
    // step at 0.2 s and its call at 0.5 s. A's work would have shown by now, and B still has a
    // call and a routine waiting when the scene changes.
    local.frames(9);
    EXPECT_EQ(journalOf({"later", "2", "1"}), (Lines{"B count 2"}));
    local.engine().openNow("Next");
    EXPECT_EQ(local.engine().scheduler().pendingCalls(), 0u);
    EXPECT_EQ(local.engine().scheduler().runningRoutines(), 0u);
    // Runs past the times at which B's remaining step and call were due, to show that they are
    // gone and not merely uncounted.
    local.frames(60);
    EXPECT_EQ(journalOf({"later", "1"}).size(), 0u);
}

}  // namespace
}  // namespace mf
