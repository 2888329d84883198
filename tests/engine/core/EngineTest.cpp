// Scene switching, objects kept across loads, buttons, named calls and the trace.
#include <gtest/gtest.h>

#include "LocalEngine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Text.h"
#include "platform/SceneLoader.h"

namespace mf {
namespace {

using Lines = std::vector<std::string>;

// Reaches the scene loader the way a component does, through a probe's context. The id must name
// an object with a Probe that the engine can find now, since probe() throws for an unknown id.
SceneLoader& loader(LocalEngine& local, const std::string& id) {
    return local.probe(id).context().scenes();
}

TEST(Engine, ImmediateSwitchesAtTheEndOfThisFrameBackgroundOneFrameLater) {
    struct Case {
        bool background;
        // Counts the whole frames after the request that still end with the old scene current. The
        // switching frame itself comes on top of these.
        int framesOfOldScene;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        LocalEngine local;
        local.scene("Old", R"({"id": "Old", "components": [{"type": "Probe", "journalUpdates": true}]})");
        local.scene("New", R"({"id": "New", "components": [{"type": "Probe"}]})");
        local.engine().openNow("Old");
        // This frame gives the old probe its first journalled update, which the count further down
        // includes.
        local.frame();
        SceneLoader& scenes = loader(local, "Old");
        if (c.background) {
            scenes.loadInBackground("New");
        } else {
            scenes.loadImmediately("New");
        }
        // Neither kind of request may swap scenes inside the call, because the calling component
        // still belongs to the scene that would go.
        EXPECT_EQ(local.engine().sceneName(), "Old") << "a request returns at once";
        for (int i = 0; i < c.framesOfOldScene; ++i) {
            local.frame();
            EXPECT_EQ(local.engine().sceneName(), "Old");
        }
        local.frame();
        EXPECT_EQ(local.engine().sceneName(), "New");
        // One update comes from the frame before the request, one from each waiting frame and one
        // from the switching frame: 1 + 0 + 1 = 2 for the immediate load, 1 + 1 + 1 = 3 for the
        // background one. The new probe does not set journalUpdates, so it adds nothing here.
        EXPECT_EQ(journalOf({"update"}).size(), 2u + c.framesOfOldScene)
            << "the old scene ran the switching frame";
        EXPECT_EQ(local.trace("scene"), (Lines{"scene Old", "scene New"}));
        EXPECT_EQ(journalOf({"onDisable"}), (Lines{"Old onDisable"}));
        // The new scene's objects are already created when the switching frame returns; no further
        // frame is run to see their awake.
        EXPECT_EQ(journalOf({"awake"}), (Lines{"Old awake", "New awake"}));
    }
}

TEST(Engine, AnUnknownSceneThrowsAndTheCurrentSceneStays) {
    LocalEngine local;
    local.scene("Here", R"({"id": "P", "components": [{"type": "Probe"}]})");
    local.engine().openNow("Here");
    SceneLoader& scenes = loader(local, "P");
    // The content folder holds one scene file, Here.json. Its name with a path part in front does
    // not count as that scene either.
    for (const char* name : {"Touch", "", "../Here", "scenes/Here"}) {
        // Both calls fail at the request itself, so the caller gets the error and nothing is left
        // waiting for a later frame.
        EXPECT_THROW(scenes.loadInBackground(name), GameError) << name;
        EXPECT_THROW(scenes.loadImmediately(name), GameError) << name;
    }
    // A background switch shows after two frames, so three would bring out a request that had been
    // queued in spite of the throw.
    local.frames(3);
    EXPECT_EQ(local.engine().sceneName(), "Here");
    EXPECT_EQ(scenes.currentScene(), "Here");
}

TEST(Engine, ABrokenSceneInABackgroundLoadEndsTheRun) {
    LocalEngine local;
    local.scene("Here", R"({"id": "P", "components": [{"type": "Probe"}]})");
    local.scene("Broken", R"({"id": "X", "components": [{"type": "Nope"}]})");
    local.engine().openNow("Here");
    // The request stands outside the expectation and has to succeed, because a file of that name
    // exists. Its unregistered component type surfaces later, as a SceneError out of one of the
    // next two frames.
    loader(local, "P").loadInBackground("Broken");
    EXPECT_THROW(local.frames(2), SceneError);
}

TEST(Engine, BootKeepsThePersistentObjectsAcrossLoads) {
    LocalEngine local;
    // The probe marks its own object persistent through a button-less call below.
    local.scene("Boot", R"({"id": "Keeper", "components": [{"type": "Probe", "number": 5, "speed": 1}]})");
    // No object in this scene has the id Keeper, so the reference resolves only if loading also
    // searches the objects kept from before.
    local.scene("First", R"({"id": "Dup", "components": [{"type": "Probe", "target": "Keeper"}]})");
    local.scene("Second", R"({"id": "Other"})");
    local.engine().openNow("Boot");
    // The handle is taken once in the first scene and used across both loads, so its validity
    // shows that the very same object lives on, not a new one with the same id.
    SceneObject keeper(local.engine().find("Keeper"));
    keeper.markPersistent();
    // The countdown starts while Boot is current, and its entry is checked only after two more
    // scenes have been opened.
    local.probe("Keeper").countdown();
    local.engine().openNow("First");
    EXPECT_TRUE(keeper.valid());
    EXPECT_EQ(local.probe("Dup").target.id(), "Keeper") << "scenes may refer to kept objects";
    local.engine().openNow("Second");
    EXPECT_TRUE(keeper.valid());
    // Being loaded beside a kept object does not make Dup persistent: just the one root is kept.
    EXPECT_EQ(local.engine().persistentRoots().size(), 1u);
    // At 1/60 second a frame, 61 frames come to about 1.017 seconds, just past one full second.
    local.frames(61);
    EXPECT_EQ(journalOf({"4"}), (Lines{"Keeper count 4"})) << "its routines outlive the scene";
    EXPECT_GE(local.probe("Keeper").updates, 60);
}

TEST(Engine, ButtonsPressTheFirstShownOneWithThatOperationAndArgument) {
    LocalEngine local;
    local.scene("Menu", R"(
      {"id": "Target", "components": [{"type": "Probe"}]},
      {"id": "Hidden", "active": false, "components": [{"type": "Button", "target": "Target", "op": "add", "arg": 100}]},
      {"id": "L1", "components": [{"type": "Button", "target": "Target", "op": "add", "arg": 1}]},
      {"id": "L2", "components": [{"type": "Button", "target": "Target", "op": "add", "arg": 2}]},
      {"id": "Self", "components": [{"type": "Probe"}, {"type": "Button", "op": "ping", "shortcut": "jump"}]},
      {"id": "Wrong", "components": [{"type": "Button", "target": "Target", "op": "add"}]})");
    local.engine().openNow("Menu");
    Engine& engine = local.engine();
    // The argument narrows the search: L1 has the same operation but carries 1, so it is passed
    // over for L2.
    EXPECT_TRUE(engine.click("add", 2));
    // Without an argument any shown button with the operation fits. Hidden stands first but is
    // inactive, so L1 is pressed and the total becomes 2 + 1 = 3.
    EXPECT_TRUE(engine.click("add"));
    EXPECT_FALSE(engine.click("add", 100)) << "a hidden button cannot be pressed";
    // This button names no target, so its operation goes to its own object, Self.
    EXPECT_TRUE(engine.pressShortcut("jump"));
    EXPECT_FALSE(engine.pressShortcut("pause"));
    // The result follows the journal's order, not that of the steps asked for. 2 comes first
    // because L2 was pressed first.
    EXPECT_EQ(journalOf({"2", "1", "ping"}), (Lines{"Target add 2", "Target add 1", "Self ping"}));
    EXPECT_EQ(local.probe("Target").total, 3);
    // Of a list, the first operation any shown button takes wins, wherever its button stands.
    EXPECT_TRUE(engine.clickFirst({"missing", "ping", "add"}));
    EXPECT_EQ(journalOf({"ping"}), (Lines{"Self ping", "Self ping"}));
    EXPECT_TRUE(engine.clickFirst({"add", "ping"}));
    EXPECT_EQ(journalOf({"1"}), (Lines{"Target add 1", "Target add 1"})) << "the first shown add button";
    EXPECT_FALSE(engine.clickFirst({"missing", "nothing"}));
    // The total is 2 + 1 from the two clicks plus 1 from the list that began with add. The list
    // that chose ping added nothing.
    EXPECT_EQ(local.probe("Target").total, 4);
    // A button without an argument on a number operation is refused, and says so.
    engine.find("L1")->setActive(false);
    // With L1 and L2 hidden, Wrong is the first shown button left for add.
    engine.find("L2")->setActive(false);
    // The click still returns true: it tells that a button was found and pressed, not that the
    // operation succeeded.
    EXPECT_TRUE(engine.click("add"));
    EXPECT_EQ(local.trace("error"), (Lines{"error Probe.add: Probe.add takes a number, not no argument"}));
}

TEST(Engine, CallsByNameReachTheOperationWithItsArgument) {
    LocalEngine local;
    local.scene("S", R"({"id": "A", "components": [{"type": "Text"}, {"type": "Probe"}]}, {"id": "B"})");
    local.engine().openNow("S");
    Engine& engine = local.engine();
    // A carries a Text before its Probe, so the call has to look beyond the first component to
    // find the operation.
    engine.call("A", "ping");
    engine.call("A", "add", 7);
    engine.call("A", "touch", "B");
    EXPECT_EQ(Probe::journal.back(), "A touch B");
    EXPECT_EQ(local.probe("A").total, 7);
    // Three different lookups fail here: the object given as argument, the object called, and the
    // operation on an object without components. Each leaves one trace line and returns normally,
    // so the next call still runs.
    engine.call("A", "touch", "Nobody");
    engine.call("Nobody", "ping");
    engine.call("B", "ping");
    EXPECT_EQ(local.trace("error"), (Lines{"error A.touch: no object with id \"Nobody\"",
                                           "error Nobody.ping: no object with id \"Nobody\"",
                                           "error B.ping: object \"B\" has no operation 'ping'"}));
}

// Every operation runs in the engine's guard, and one called from another runs in a guard
// of its own: the failure is traced once, under its own name, and the caller goes on.
TEST(Engine, AFailingOperationEndsOnlyItself) {
    LocalEngine local;
    local.scene("S", R"({"id": "A", "components": [{"type": "Probe"}]},
                       {"id": "Go", "components": [{"type": "Button", "target": "A", "op": "failInside"}]})");
    local.engine().openNow("S");
    Engine& engine = local.engine();
    EXPECT_NO_THROW(engine.call("A", "fail"));
    EXPECT_EQ(local.trace("error"), (Lines{"error Probe.fail: probe failed on purpose"}));
    // Only the journal is cleared. The trace keeps its first error, which is why the last check
    // expects the same line twice.
    Probe::journal.clear();
    EXPECT_TRUE(engine.click("failInside"));
    // The second entry is the proof that control came back to failInside after the inner failure.
    EXPECT_EQ(Probe::journal, (Lines{"A before fail", "A after fail"}));
    EXPECT_EQ(local.trace("error"), (Lines{"error Probe.fail: probe failed on purpose",
                                           "error Probe.fail: probe failed on purpose"}))
        << "the caller itself does not fail";
}

TEST(Engine, TraceLinesHaveTheirTimeAndKind) {
    LocalEngine local;
    local.scene("S", R"({"id": "Label", "components": [{"type": "Text", "text": "a"}]},
                       {"id": "P", "components": [{"type": "Probe"}]})");
    local.engine().openNow("S");
    // 90 frames of 1/60 second bring the clock to 1.5 seconds. No frame runs after this, so every
    // expected line carries 1.500.
    local.frames(90);
    Engine& engine = local.engine();
    Text& text = SceneObject(engine.find("Label")).get<Text>();
    text.setText("Hunt 1 \"person\"\n");
    text.setText("Hunt 1 \"person\"\n");  // unchanged: not traced again
    // The trace writes the channels in hexadecimal: 255, 0 and 16 become FF, 00 and 10. The full
    // alpha of 255 is left out.
    text.setColor(Color{255, 0, 16, 255});
    engine.app().setTimeScale(0.0f);
    engine.app().setMasterVolume(0.5f);
    engine.app().setAudioPaused(true);
    engine.app().setAudioPaused(false);
    engine.app().setScreenNeverSleeps();
    // Asking again leaves no second line, so the expected trace has screen-sleep once.
    engine.app().setScreenNeverSleeps();
    engine.app().openUrl("https://example.org/mirefang");
    // This address leaves no line in the trace, unlike the https one before it.
    engine.app().openUrl("file:///etc/passwd");
    engine.prefs().setInt("coin_collect", 300);
    local.probe("P").context().analytics().logEvent("LevelStart3");
    // Quitting only raises a request that the engine reports below; the calls after it still work.
    engine.app().quit();
    const Lines expected = {
        "1.500 text Label \"Hunt 1 \\\"person\\\"\\n\"",
        "1.500 color Label #FF0010",
        "1.500 timescale 0",
        "1.500 volume 0.5",
        "1.500 audio paused",
        "1.500 audio resumed",
        "1.500 screen-sleep never",
        "1.500 open-url https://example.org/mirefang",
        "1.500 set coin_collect 300",
        "1.500 event LevelStart3",
        "1.500 quit",
    };
    // The first line is skipped because it is the scene line from openNow. The text the label was
    // loaded with leaves no line of its own.
    Lines lines(local.timedTrace().begin() + 1, local.timedTrace().end());
    EXPECT_EQ(lines, expected);
    // One logged event arrives in two places, the trace and the analytics object that the engine
    // was given.
    EXPECT_EQ(local.events(), (Lines{"LevelStart3"}));
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace mf
