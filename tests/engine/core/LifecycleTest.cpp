// The order of the lifecycle steps as objects load, show, hide and go.
#include <gtest/gtest.h>

#include "LocalEngine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneNode.h"
#include "platform/TextLabel.h"

namespace mf {
namespace {

using Lines = std::vector<std::string>;

TEST(Lifecycle, EveryActiveObjectIsCreatedBeforeAnyFirstFrameStep) {
    LocalEngine local;
    // A2 is switched off and so must leave no entry. B has two probes and shows that the steps run
    // for each component, not once for each object.
    local.scene("Two", R"(
      {"id": "A", "components": [{"type": "Probe"}],
       "children": [{"id": "A1", "components": [{"type": "Probe"}]},
                    {"id": "A2", "active": false, "components": [{"type": "Probe"}]}]},
      {"id": "B", "components": [{"type": "Probe"}, {"type": "Probe"}]})");
    local.engine().openNow("Two");
    // Objects are created depth first in file order, and each component gets awake and onEnable
    // together before the next one has its turn. No start may appear yet, because it belongs to
    // the first frame.
    EXPECT_EQ(Probe::journal, (Lines{"A awake", "A onEnable", "A1 awake", "A1 onEnable", "B awake",
                                     "B onEnable", "B awake", "B onEnable"}));
    local.frame();
    EXPECT_EQ(journalOf({"start"}), (Lines{"A start", "A1 start", "B start", "B start"}));
    EXPECT_EQ(local.probe("A").updates, 1) << "the first frame runs start, then update";
    local.frame();
    EXPECT_EQ(journalOf({"start"}).size(), 4u) << "start runs once";
    EXPECT_EQ(local.probe("A").updates, 2);
}

TEST(Lifecycle, ObjectsUnderAnInactiveParentWaitForItAndAreCreatedWhenShown) {
    LocalEngine local;
    local.scene("Nest", R"(
      {"id": "Parent", "active": false, "children": [
         {"id": "Child", "components": [{"type": "Probe"}]},
         {"id": "Off", "active": false, "components": [{"type": "Probe"}]}]})");
    local.engine().openNow("Nest");
    // Child's own flag is on, yet three frames bring no entry. Being active takes the object's own
    // flag and that of its ancestors.
    local.frames(3);
    EXPECT_TRUE(Probe::journal.empty());
    auto parent = local.engine().find("Parent");
    // The journal is read right after this call with no frame between, so creation has to happen
    // inside setActive.
    parent->setActive(true);
    EXPECT_EQ(Probe::journal, (Lines{"Child awake", "Child onEnable"})) << "created at once, on activation";
    local.frame();
    // Start still waits for the next frame, even when the object was created long after the scene
    // was loaded.
    EXPECT_EQ(Probe::journal.back(), "Child start");

    // Nothing is created a second time by hiding and showing again; the object just goes through
    // onDisable and onEnable.
    parent->setActive(false);
    parent->setActive(true);
    EXPECT_EQ(journalOf({"awake", "start"}), (Lines{"Child awake", "Child start"})) << "awake and start once";
    EXPECT_EQ(journalOf({"onEnable", "onDisable"}),
              (Lines{"Child onEnable", "Child onDisable", "Child onEnable"}));
    // The two show lines come from the first activation and from the one after the hide. Child
    // changed state with its parent each time but has no line.
    EXPECT_EQ(local.trace("show"), (Lines{"show Parent", "show Parent"}));
    EXPECT_EQ(local.trace("hide"), (Lines{"hide Parent"}))
        << "only the own flag is traced, not the children's";
    // Off keeps its own flag, so showing the parent does not bring it up.
    EXPECT_FALSE(local.engine().find("Off")->activeInHierarchy());
}

TEST(Lifecycle, AHiddenObjectGetsNoUpdatesAndAStepThatHidesAnotherWins) {
    LocalEngine local;
    // Hider must stand before Victim in the file. Its awake then runs while Victim has not been
    // created, and Victim gets neither awake nor onEnable.
    local.scene("Hide", R"(
      {"id": "Hider", "components": [{"type": "Probe", "hideOnAwake": "Victim"}]},
      {"id": "Victim", "components": [{"type": "Probe"}]})");
    local.engine().openNow("Hide");
    EXPECT_EQ(Probe::journal, (Lines{"Hider awake", "Hider onEnable"})) << "hidden before its own creation";
    local.frames(2);
    EXPECT_FALSE(local.engine().find("Victim")->activeInHierarchy());
    // The probe of a hidden object can still be looked up and read, though none of its steps ran.
    EXPECT_EQ(local.probe("Victim").updates, 0);
}

TEST(Lifecycle, AnObjectHidingItselfInItsCreationStopsThereAndIsNeverStarted) {
    LocalEngine local;
    local.scene("Self", R"({"id": "Self", "components": [{"type": "Probe", "hideOnAwake": "Self"},
                                                         {"type": "Probe"}]})");
    local.engine().openNow("Self");
    local.frames(2);
    // The hide takes effect between two steps: the same probe's onEnable and the second probe's
    // awake are both dropped. There is no onDisable either, since nothing had been enabled.
    EXPECT_EQ(Probe::journal, (Lines{"Self awake"}));
}

TEST(Lifecycle, DestroyCountsAtOnceAndRemovesAtTheEndOfTheStep) {
    LocalEngine local;
    local.scene("Gone", R"(
      {"id": "Prey", "components": [{"type": "Probe"}], "children": [{"id": "Part"}]},
      {"id": "Other", "components": [{"type": "Probe", "target": "Prey"}]})");
    local.engine().openNow("Gone");
    local.frame();
    // Both handles are taken before the destroy, because find() no longer returns the object
    // afterwards.
    SceneObject prey(local.engine().find("Prey"));
    SceneObject part(local.engine().find("Part"));
    prey.destroy();
    // These checks run before the next frame. The object already counts as gone for handles, for
    // find() and for references held by other components, although its removal is still to come.
    EXPECT_FALSE(prey.valid());
    EXPECT_FALSE(part.valid()) << "children go with their parent";
    // A handle to a destroyed object throws when used, where find() gives null. Code that keeps a
    // handle can ask valid() first.
    EXPECT_THROW(prey.setActive(false), MissingReference);
    EXPECT_EQ(local.engine().find("Prey"), nullptr);
    EXPECT_FALSE(local.probe("Other").target.valid());
    local.frame();
    EXPECT_EQ(journalOf({"onDisable"}), (Lines{"Prey onDisable"}));
    // Prey was one of two roots, so Other is the one left once the removal is done.
    EXPECT_EQ(local.engine().scene()->roots().size(), 1u);
}

// A label finds its text once and keeps it, copies and all, yet its object's end still ends
// every use, and an object without a text is looked at again each time.
TEST(Lifecycle, ALabelKeepsItsTextWhileItsObjectLivesAndThrowsOnceItIsGone) {
    LocalEngine local;
    local.scene("Labels", R"(
      {"id": "Title", "components": [{"type": "Text", "text": "Old"}]},
      {"id": "Bare"})");
    local.engine().openNow("Labels");
    local.frame();
    TextLabel label(SceneObject(local.engine().find("Title")));
    EXPECT_EQ(label.text(), "Old");
    // The label has already found its text by now, so this copy starts out with the kept one. Both
    // then work on the same component.
    TextLabel copy = label;
    copy.setText("New");
    EXPECT_EQ(label.text(), "New");
    EXPECT_EQ(local.trace("text"), (Lines{"text Title \"New\""}));
    TextLabel bare(SceneObject(local.engine().find("Bare")));
    // The object exists but has no Text, hence MissingComponent. MissingReference is kept for an
    // object that is gone.
    EXPECT_THROW(bare.text(), MissingComponent);
    EXPECT_THROW(bare.setText("x"), MissingComponent) << "not found is not kept";
    SceneObject(local.engine().find("Title")).destroy();
    // Both labels hold a text they found earlier, so they have to check that the object still
    // lives before using it.
    EXPECT_THROW(label.text(), MissingReference);
    EXPECT_THROW(copy.setText("Gone"), MissingReference);
    local.frame();
    EXPECT_THROW(label.setColor(Color{}), MissingReference) << "removed at the end of the step";
}

// A part with nothing to run each frame (the text) beside one switched off marks its branch
// idle; showing the probe again mid-frame must still reach it, in that frame when it comes
// later in the walk and in the next when it came earlier.
TEST(Lifecycle, AnObjectShownInAFrameUnderAnIdleBranchRunsWhenTheWalkReachesIt) {
    struct Case {
        const char* order;
        // The update and onEnable entries of the frame in which Shower shows Late.
        Lines firstFrame;
    };
    // In the first case Late comes after Shower in the walk and still gets its update. In the
    // second the walk has already passed Late, so it is only enabled.
    const Case cases[] = {
        {"shower first", {"Shower update", "Late onEnable", "Late update"}},
        {"shower last", {"Shower update", "Late onEnable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        LocalEngine local;
        std::string shower = R"({"id": "Shower", "components": [{"type": "Probe", "journalUpdates": true}]})";
        std::string shelf = R"({"id": "Shelf", "children": [
            {"id": "Quiet", "components": [{"type": "Text"}]},
            {"id": "Late", "components": [{"type": "Probe", "journalUpdates": true}]}]})";
        // The conversion to std::string makes this compare the text; two const char pointers would
        // be compared by address.
        local.scene("Idle",
                    std::string(c.order) == "shower first" ? shower + "," + shelf : shelf + "," + shower);
        local.engine().openNow("Idle");
        // One frame with Late active gets its awake and start done, so showing it later adds only
        // onEnable.
        local.frame();
        auto late = local.engine().find("Late");
        late->setActive(false);
        // Frames with Late hidden let its branch settle into the idle state that the test is
        // about.
        local.frames(3);
        Probe::journal.clear();
        // Set only now, so that Shower shows Late in the very next frame and not during the
        // preparation.
        local.probe("Shower").showOnUpdate = SceneObject(late);
        local.frame();
        EXPECT_EQ(journalOf({"update", "onEnable"}), c.firstFrame);
        Probe::journal.clear();
        local.frame();
        // From the second frame on both run, in the order in which they stand in the scene.
        EXPECT_EQ(journalOf({"update"}),
                  (c.order == std::string("shower first") ? Lines{"Shower update", "Late update"}
                                                          : Lines{"Late update", "Shower update"}));
    }
}

// The same for an object switched on from outside while its branch is idle: it starts in the
// next frame and runs from then on, in both steps.
TEST(Lifecycle, AnObjectShownUnderAnIdleBranchStartsAndRunsBothSteps) {
    LocalEngine local;
    local.scene("Wake", R"(
      {"id": "Shelf", "children": [
         {"id": "Quiet", "components": [{"type": "Text"}]},
         {"id": "Late", "active": false, "components": [{"type": "Probe"}]}]})");
    local.engine().openNow("Wake");
    // Late has been off since loading, so unlike in the test before it has not even been created
    // when its branch goes idle.
    local.frames(5);
    local.engine().find("Late")->setActive(true);
    local.frames(30);
    // The count is exact: the frame that starts the object must also update it, so not one of the
    // 30 is lost.
    EXPECT_EQ(local.probe("Late").updates, 30);
    // 30 frames make half a second, about 25 steps of 0.02 seconds. The lower bound leaves room
    // for where the steps fall.
    EXPECT_GT(local.probe("Late").fixedUpdates, 20);
}

TEST(Lifecycle, FocusReachesEveryActiveComponent) {
    LocalEngine local;
    local.scene("Focus", R"(
      {"id": "On", "components": [{"type": "Probe"}]},
      {"id": "Off", "active": false, "components": [{"type": "Probe"}]})");
    local.engine().openNow("Focus");
    local.engine().setFocus(false);
    local.engine().setFocus(true);
    // Off has a Probe too, so an entry from it would show up here.
    EXPECT_EQ(journalOf({"lost", "gained"}), (Lines{"On focus lost", "On focus gained"}));
}

// A parent and child pose in degrees, x for pitch, y for yaw and z for roll, with the child's
// expected place in the world and the direction its own z axis points there.
struct PoseCase {
    const char* what;
    Vec3 parentPosition;
    Vec3 parentRotation;
    Vec3 childPosition;
    Vec3 childRotation;
    Vec3 worldPosition;
    Vec3 forward;
};

// Compares the numbers as they are, without wrapping angles: 359.9999 and 0 would not count as
// near.
void expectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(Pose, WorldPoseComposesParentAndChild) {
    // The table fixes the signs. A yaw of 90 turns z towards x, a pitch of 90 turns z towards
    // minus y and a roll of 90 turns x towards y. Two yaws of 90 make 180, so forward ends at
    // minus z.
    const PoseCase table[] = {
        {"unturned parent", {1, 2, 3}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {1, 2, 4}, {0, 0, 1}},
        {"parent yawed right", {0, 0, 0}, {0, 90, 0}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {"yaws add up", {0, 0, 0}, {0, 90, 0}, {0, 0, 0}, {0, 90, 0}, {0, 0, 0}, {0, 0, -1}},
        {"pitch down", {0, 0, 0}, {90, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, -1, 0}, {0, -1, 0}},
        {"roll leaves forward", {0, 0, 0}, {0, 0, 90}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    for (const PoseCase& c : table) {
        // The nodes are built by hand, since poses need neither a scene nor a running engine.
        auto parent = std::make_shared<SceneNode>("P", "", true, nullptr);
        auto child = std::make_shared<SceneNode>("C", "", true, nullptr);
        parent->addChild(child);
        parent->setLocalPosition(c.parentPosition);
        parent->setLocalEulerAngles(c.parentRotation);
        child->setLocalPosition(c.childPosition);
        child->setLocalEulerAngles(c.childRotation);
        expectNear(child->position(), c.worldPosition, c.what);
        expectNear(child->transformDirection({0, 0, 1}), c.forward, c.what);
        expectNear(child->inverseTransformDirection(c.forward), {0, 0, 1}, c.what);

        // Setting the world pose back lands on the same local pose.
        Vec3 world = child->position();
        Vec3 euler = child->eulerAngles();
        child->setPosition(world);
        child->setEulerAngles(euler);
        expectNear(child->localPosition(), c.childPosition, c.what);
        // The direction is compared instead of the local angles, because several sets of angles
        // can describe one rotation, as at a pitch of 90.
        expectNear(child->transformDirection({0, 0, 1}), c.forward, c.what);
    }
}

// A world pose once read must follow every later move of the object or any ancestor.
TEST(Pose, AReadPoseFollowsMovesOfTheObjectAndItsAncestors) {
    auto root = std::make_shared<SceneNode>("R", "", true, nullptr);
    auto middle = std::make_shared<SceneNode>("M", "", true, nullptr);
    auto leaf = std::make_shared<SceneNode>("L", "", true, nullptr);
    root->addChild(middle);
    middle->addChild(leaf);
    leaf->setLocalPosition({0, 0, 1});
    // These first reads matter: a pose that is kept after reading can only go stale if it was read
    // before the moves.
    expectNear(leaf->position(), {0, 0, 1}, "at rest");
    expectNear(leaf->eulerAngles(), {0, 0, 0}, "at rest");

    root->setPosition({5, 0, 0});
    expectNear(leaf->position(), {5, 0, 1}, "root moved");
    root->setEulerAngles({0, 90, 0});
    // The yaw of 90 turns the leaf's offset from (0, 0, 1) to (1, 0, 0), which added to the root
    // at x = 5 gives x = 6.
    expectNear(leaf->position(), {6, 0, 0}, "root turned");
    expectNear(leaf->transformDirection({0, 0, 1}), {1, 0, 0}, "root turned");
    expectNear(leaf->eulerAngles(), {0, 90, 0}, "root turned");
    // Setting 135 in the world under a root turned by 90 leaves 45 as the leaf's own angle. That
    // is why 45 is read when the root goes back to 0, and 135 when it turns again.
    leaf->setEulerAngles({0, 135, 0});
    expectNear(leaf->eulerAngles(), {0, 135, 0}, "leaf turned");
    root->setEulerAngles({0, 0, 0});
    expectNear(leaf->eulerAngles(), {0, 45, 0}, "root turned back");
    root->setEulerAngles({0, 90, 0});
    expectNear(leaf->eulerAngles(), {0, 135, 0}, "root turned again");
    // The root is turned about the y axis, so this offset along y reaches the leaf unchanged.
    middle->setLocalPosition({0, 2, 0});
    expectNear(leaf->position(), {6, 2, 0}, "middle moved");
    // Placing the leaf in the world may change only its own local position, not an ancestor's.
    leaf->setPosition({0, 0, 0});
    expectNear(leaf->position(), {0, 0, 0}, "leaf placed in the world");
    expectNear(middle->position(), {5, 2, 0}, "middle stays");

    auto other = std::make_shared<SceneNode>("O", "", true, nullptr);
    other->setPosition({0, 10, 0});
    // The local shared pointer keeps the leaf alive while it has no parent.
    middle->removeChild(*leaf);
    other->addChild(leaf);
    // The new parent is moved but not turned, so the world position is a plain sum and the world
    // angles equal the local ones.
    expectNear(leaf->position(), other->position() + leaf->localPosition(), "moved under another parent");
    expectNear(leaf->eulerAngles(), leaf->localEulerAngles(), "moved under another parent");
}

TEST(Pose, AnglesReadBackWrappedIntoAFullTurn) {
    // Angles come back in the range from 0 up to 360: -90 + 360 = 270 and 450 - 360 = 90. A
    // negative zero has to read as 0, not as a full turn.
    const std::pair<Vec3, Vec3> table[] = {
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 450, 0}, {0, 90, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{0, -0.0f, 0}, {0, 0, 0}},
    };
    for (const auto& [set, read] : table) {
        SceneNode node("N", "", true, nullptr);
        node.setEulerAngles(set);
        expectNear(node.eulerAngles(), read, "wrap");
    }
}

}  // namespace
}  // namespace mf
