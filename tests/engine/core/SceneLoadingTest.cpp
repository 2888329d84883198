// A background load built on a thread and one built in slices at the frame boundaries give
// the same scene; the slices let the current scene's frames go on meanwhile.
#include <gtest/gtest.h>

#include <chrono>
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
                         [](const testing::TestParamInfo<SceneLoading>& info) {
                             switch (info.param) {
                                 case SceneLoading::AtBoundary:
                                     return std::string("AtBoundary");
                                 case SceneLoading::Thread:
                                     return std::string("Thread");
                                 case SceneLoading::Slices:
                                     return std::string("Slices");
                             }
                             return std::string("Unknown");
                         });

}  // namespace
}  // namespace mf
