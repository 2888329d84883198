// The frame's phases in their order, and what ends a run.
#include <gtest/gtest.h>

#include "LocalEngine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameRunner.h"

namespace mf {
namespace {

using Lines = std::vector<std::string>;

// Buttons on a probe that journals its steps; one of them hidden.
const char* kScene = R"(
  {"id": "Target", "components": [{"type": "Probe", "journalUpdates": true}]},
  {"id": "Ping", "components": [{"type": "Button", "target": "Target", "op": "ping"}]},
  {"id": "Add", "components": [{"type": "Button", "target": "Target", "op": "add", "arg": 5, "shortcut": "next"}]},
  {"id": "Hidden", "active": false, "components": [{"type": "Button", "target": "Target", "op": "add", "arg": 100}]})";

TEST(FrameRunner, InputThenPlatformEventsThenPhysicsThenUpdates) {
    LocalEngine local;
    local.scene("S", kScene);
    Engine& engine = local.engine();
    engine.openNow("S");
    local.frame();
    // Drops the creation and first-frame entries, so the journal below holds the second frame
    // alone.
    Probe::journal.clear();
    // Queued between frames, as a window does while it reads its events.
    engine.queue().focus(false);
    engine.queue().press(engine.find("Hidden"));
    // No button has the shortcut pause, so the list falls through to next, which presses Add.
    engine.queue().shortcut({"pause", "next"});
    engine.queue().press(engine.find("Ping"));
    double inputAt = 0.0;
    local.runner().addInput([&](double appSeconds) {
        inputAt = appSeconds;
        EXPECT_NEAR(engine.appTime(), appSeconds, 1e-6) << "the clock moves before the input";
        engine.click("ping");
    });
    local.frame();
    // The first ping is the input's own click; the queued presses follow in their order. Focus was
    // queued first yet arrives after them. One fixed step is due, as two frames gather about 33333
    // microseconds and a step takes 20000.
    EXPECT_EQ(Probe::journal, (Lines{"Target ping", "Target add 5", "Target ping", "Target focus lost",
                                     "Target fixedUpdate", "Target update"}));
    EXPECT_DOUBLE_EQ(inputAt, 2.0 / 60.0);
    EXPECT_EQ(local.probe("Target").total, 5) << "a hidden button is not pressed";
    // The input stays registered and clicks ping again, but add and the focus change must not
    // repeat.
    local.frame();
    EXPECT_EQ(journalOf({"5", "lost"}), (Lines{"Target add 5", "Target focus lost"}))
        << "the queue is taken once";
}

TEST(FrameRunner, ARunEndsWhenTheClockStopsOrTheGameQuits) {
    struct Case {
        const char* name;
        bool quitAtHalf;
        double endsAt;
    };
    // The clock case runs five frames of 0.05 to reach 0.25. The quit case asks in its second
    // frame, and that frame's time still counts, so it ends at 0.1.
    for (const Case& c : {Case{"clock", false, 0.25}, Case{"quit", true, 0.1}}) {
        LocalEngine local;
        local.scene("S", kScene);
        Engine& engine = local.engine();
        engine.openNow("S");
        FixedFrames clock(0.05, 0.25);
        // This runner drives the engine with its own clock, so local.frame() must stay out of this
        // test.
        FrameRunner runner(engine, clock);
        runner.addInput([&](double at) {
            // The small margin absorbs rounding, as the time is a sum of 0.05 steps.
            if (c.quitAtHalf && at > 0.1 - 1e-9) engine.queue().quit();
        });
        runner.run();
        EXPECT_NEAR(engine.appTime(), c.endsAt, 1e-6) << c.name;
        EXPECT_EQ(engine.quitRequested(), c.quitAtHalf) << c.name;
        EXPECT_FALSE(runner.step()) << c.name << ": an ended run stays ended";
        EXPECT_NEAR(engine.appTime(), c.endsAt, 1e-6) << c.name;
    }
}

}  // namespace
}  // namespace mf
