// A background load built on a thread and one built in slices at the frame boundaries give
// the same scene; the slices let the current scene's frames go on meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "CaseName.h"
#include "LocalEngine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneNode.h"
#include "platform/SceneLoader.h"

namespace mf {
namespace {

// Frames until the scene is `name` or a load fails; a thread gets real time to finish in.
void framesUntil(LocalEngine& local, const std::string& name) {
    for (int i = 0; i < 5000 && local.engine().sceneName() != name; ++i) {
        local.frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// A scene with every kind of entry: plain objects, includes (one of an array), prefabs with
// children, references forward, backward, into a prefab and to an object kept across loads.
void writeBigScene(LocalEngine& local) {
    local.write("prefabs/Den.json", R"({"id": "Den", "components": [{"type": "Probe", "target": "Mouth"}],
        "children": [{"id": "Mouth", "position": [0, 1, 0], "components": [{"type": "Probe", "number": 7}]}]})");
    local.write("scenes/parts/row.json",
                R"([{"id": "RowA", "components": [{"type": "Probe", "target": "Obj39"}]},
                                             {"id": "RowB", "active": false, "tag": "Row"}])");
    std::ostringstream objects;
    for (int i = 0; i < 40; ++i) {
        objects << R"({"id": "Obj)" << i << R"(", "position": [)" << i
                << R"(, 0, 2], "components": [{"type": "Probe", "number": )" << i << R"(, "target": "Obj)"
                << (i + 1) % 40 << R"("}, {"type": "Probe", "target": "Keeper"}]},)";
        if (i % 10 == 0)
            objects << R"({"prefab": "Den", "id": "Den)" << i << R"(", "position": [0, 0, )" << i << "]},";
    }
    objects << R"({"include": "parts/row.json"})";
    local.scene("Big", objects.str());
    local.scene("Old", R"({"id": "Old", "components": [{"type": "Probe", "journalUpdates": true}]},
                          {"id": "Keeper", "components": [{"type": "Probe"}]})");
}

void describeTree(const SceneNode& node, std::ostream& out) {
    Vec3 p = node.localPosition();
    out << node.id() << " tag=" << node.tag() << " active=" << node.activeSelf() << " at " << p.x << ','
        << p.y << ',' << p.z;
    for (const auto& component : node.components()) {
        out << " [" << component->componentName();
        if (auto* probe = dynamic_cast<Probe*>(component.get())) {
            out << " number=" << probe->number << " target=" << (probe->target ? probe->target.id() : "-");
        }
        out << ']';
    }
    out << '\n';
    for (const auto& child : node.children()) describeTree(*child, out);
}

struct Loaded {
    std::string tree;
    std::vector<std::string> awakes;
    int framesOfOldScene = 0;
};

Loaded loadBig(SceneLoading loading) {
    LocalEngine local(loading, 0.0);  // slices: one piece per boundary
    writeBigScene(local);
    local.engine().openNow("Old");
    SceneObject(local.engine().find("Keeper")).markPersistent();
    local.frame();
    Probe::journal.clear();
    local.probe("Old").context().scenes().loadInBackground("Big");
    Loaded loaded;
    framesUntil(local, "Big");
    EXPECT_EQ(local.engine().sceneName(), "Big");
    loaded.framesOfOldScene = static_cast<int>(journalOf({"update"}).size());
    std::ostringstream tree;
    for (const auto& root : local.engine().scene()->roots()) describeTree(*root, tree);
    loaded.tree = tree.str();
    loaded.awakes = journalOf({"awake"});
    return loaded;
}

TEST(SceneLoading, SlicesBuildTheSameSceneAsAThreadWhileFramesGoOn) {
    Loaded threaded = loadBig(SceneLoading::Thread);
    Loaded sliced = loadBig(SceneLoading::Slices);
    EXPECT_EQ(sliced.tree, threaded.tree);
    EXPECT_EQ(sliced.awakes, threaded.awakes);
    EXPECT_NE(
        threaded.tree.find(
            "Obj39 tag= active=1 at 39,0,2 [Probe number=39 target=Obj0] [Probe number=0 target=Keeper]"),
        std::string::npos)
        << threaded.tree;
    EXPECT_NE(threaded.tree.find("Den10.Mouth"), std::string::npos) << threaded.tree;
    // 45 entries and 100 components' fields, one entry or a few bindings each boundary.
    EXPECT_GE(sliced.framesOfOldScene, 45);
}

std::string modeName(const testing::TestParamInfo<SceneLoading>& info) {
    switch (info.param) {
        case SceneLoading::AtBoundary:
            return "AtBoundary";
        case SceneLoading::Thread:
            return "Thread";
        case SceneLoading::Slices:
            return "Slices";
    }
    return "Unknown";
}

// Opens "Here" and asks for a background load of "Lair", whose switched-off "Den" comes from
// a lazy include with the text `den`, `firstShown` built along.
void loadLair(LocalEngine& local, const std::string& den, const std::string& firstShown) {
    local.scene("Here", R"({"id": "P", "components": [{"type": "Probe"}]})");
    local.write("scenes/den.json", den);
    local.scene("Lair", R"({"id": "Keeper", "components": [{"type": "Probe", "target": "Den"}]},
                           {"include": "den.json", "lazy": "Den"})");
    local.engine().openNow("Here");
    local.probe("P").context().scenes().loadInBackground("Lair", firstShown);
}

const char* const kDen =
    R"({"id": "Den", "active": false, "components": [{"type": "Probe", "target": "Keeper"}],
    "children": [{"id": "Pup", "components": [{"type": "Probe", "number": 7, "target": "Den"}]}]})";

class LoadWithFirstShown : public testing::TestWithParam<SceneLoading> {};

// What the load is told the new scene shows first is built before the switch: its file may
// go once the scene is there, and it then runs and binds as if built when switched on.
TEST_P(LoadWithFirstShown, BuildsItsHeldBackPartsBeforeTheSwitch) {
    LocalEngine local(GetParam(), 0.0);
    loadLair(local, kDen, "Den");
    framesUntil(local, "Lair");
    ASSERT_EQ(local.engine().sceneName(), "Lair");
    std::filesystem::remove(local.content() / "scenes" / "den.json");
    Probe::journal.clear();
    local.engine().find("Den")->setActive(true);
    local.frames(2);
    EXPECT_EQ(journalOf({"awake"}), (std::vector<std::string>{"Den awake", "Pup awake"}));
    EXPECT_EQ(local.probe("Pup").number, 7);
    EXPECT_EQ(local.probe("Pup").target.id(), "Den");
    EXPECT_EQ(local.probe("Den").target.id(), "Keeper");
}

// A fault in it fails the load at a boundary, naming the file and the place, before the
// current scene is left; a name the scene does not hold builds nothing more.
TEST_P(LoadWithFirstShown, AFaultInItFailsTheLoadBeforeTheSwitch) {
    LocalEngine local(GetParam(), 0.0);
    loadLair(local, R"({"id": "Den", "active": false, "components": [{"type": "Probe", "number": "seven"}]})",
             "Den");
    try {
        framesUntil(local, "Lair");
        FAIL() << "the fault went unnoticed";
    } catch (const SceneError& error) {
        EXPECT_NE(std::string(error.what()).find("den.json: components[0] (Probe).number"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(local.engine().sceneName(), "Here");

    LocalEngine other(GetParam(), 0.0);
    loadLair(other, kDen, "Nobody");
    framesUntil(other, "Lair");
    EXPECT_EQ(other.engine().sceneName(), "Lair");
}

INSTANTIATE_TEST_SUITE_P(Modes, LoadWithFirstShown,
                         testing::Values(SceneLoading::AtBoundary, SceneLoading::Thread,
                                         SceneLoading::Slices),
                         modeName);

// The scene a background load replaces is freed at the boundary after the switch, off the
// switch's frame; from the switch on, handles to its objects already find them gone.
TEST(SceneLoading, TheSceneLeftGoesAtOnceForHandlesAndIsFreedABoundaryLater) {
    LocalEngine local(SceneLoading::AtBoundary);
    loadLair(local, kDen, "");
    SceneObject handle(local.engine().find("P"));
    std::weak_ptr<SceneNode> node = local.engine().find("P");
    while (local.engine().sceneName() != "Lair") local.frame();
    EXPECT_FALSE(handle.valid());
    EXPECT_FALSE(node.expired()) << "freed in the switch's own frame";
    local.frame();
    EXPECT_TRUE(node.expired());

    local.engine().openNow("Here");
    std::weak_ptr<SceneNode> opened = local.engine().find("P");
    local.engine().openNow("Lair");
    EXPECT_TRUE(opened.expired()) << "openNow frees the scene it replaces before it returns";
}

class BrokenLoad : public testing::TestWithParam<SceneLoading> {};

TEST_P(BrokenLoad, EndsTheRunAtABoundary) {
    for (const char* broken :
         {R"({"id": "X", "components": [{"type": "Nope"}]})", R"({"id": "X", "position": 3})"}) {
        LocalEngine local(GetParam(), 0.0);
        local.scene("Here", R"({"id": "P", "components": [{"type": "Probe"}]})");
        local.scene("Broken", broken);
        local.engine().openNow("Here");
        local.probe("P").context().scenes().loadInBackground("Broken");
        EXPECT_THROW(framesUntil(local, "Broken"), SceneError) << broken;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, BrokenLoad,
                         testing::Values(SceneLoading::AtBoundary, SceneLoading::Thread,
                                         SceneLoading::Slices),
                         modeName);

}  // namespace
}  // namespace mf
