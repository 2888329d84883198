/*
 * Checks how an animation step hands the root's movement to the components of the animated object.
 * A real engine is started on an inline scene with two extra component types registered, one that
 * records each offered movement and one that throws. The test steps the physics world directly,
 * then compares the recorded movements and counts the error lines in the trace.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MemoryAnalytics.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneNode.h"
#include "engine/core/TraceLog.h"
#include "engine/io/PrefFile.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/ComponentRegistry.h"

namespace mf {
namespace {

// Takes up the root's movement the way a character controller does, and keeps a note
// of what it was offered.
class RootMotionProbe final : public Component {
public:
    static constexpr const char* kName = "RootMotionProbe";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    // Stores the movement as a value on each call, so the list shows both how often the object was
    // asked and what it was offered, zero movements included.
    void onAnimatorMove() override { offered.push_back(object().get<Animator>().deltaPosition()); }
    std::vector<Vec3> offered;
};

// A behaviour whose root-motion step always fails.
class BrokenMover final : public Component {
public:
    static constexpr const char* kName = "BrokenMover";
    const char* componentName() const override { return kName; }
    void onAnimatorMove() override { throw std::runtime_error("no body to move"); }
};

class RootMotionDeliveryTest : public ::testing::Test {
protected:
    // Prefs live in a temp folder named after the running test, so tests of this fixture do not
    // share a file. The options carry raw pointers to members, which therefore have to outlive the
    // engine.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("mf-rootmotion-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        prefs_ = std::make_unique<PrefFile>(dir_ / "prefs.json");
        EngineOptions options;
        options.contentDir = MF_CONTENT_DIR;
        options.prefs = prefs_.get();
        options.analytics = &analytics_;
        options.trace = &trace_;
        engine_ = std::make_unique<Engine>(options, [](ComponentRegistry& registry) {
            registry.add<RootMotionProbe>();
            registry.add<BrokenMover>();
        });
        // BrokenMover is listed ahead of RootMotionProbe on purpose: its exception comes first, so
        // the probe is reached only if the engine catches the error and goes on with the next
        // component.
        engine_->openInline(R"({ "scene": "RootMotion", "objects": [
            { "id": "Croc", "components": [ { "type": "BrokenMover" }, { "type": "Animator", "controller": "crocodile" },
                                           { "type": "RootMotionProbe" } ] },
            { "id": "Still", "components": [ { "type": "RootMotionProbe" } ] } ] })");
    }
    void TearDown() override {
        // The engine goes first, while the prefs, analytics and trace it was given still exist and
        // before their folder is deleted.
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    template <class T>
    T& component(const std::string& id) {
        return SceneObject(engine_->find(id)).get<T>();
    }

    std::filesystem::path dir_;
    std::unique_ptr<PrefFile> prefs_;
    MemoryAnalytics analytics_;
    std::vector<std::string> lines_;
    TraceLog trace_{nullptr, &lines_};
    // Declared last so that it is also destroyed first, ahead of the members it points to.
    std::unique_ptr<Engine> engine_;
};

TEST_F(RootMotionDeliveryTest, EveryComponentOfTheObjectIsOfferedTheStepsMovement) {
    auto& animator = component<StateAnimator>("Croc");
    animator.setFloat("Forward", 1.0f);
    PhysicsWorld& physics = engine_->scene()->physics().world();
    physics.animate(0.02f);
    // A step of zero length still makes an offer, one of no movement, which is why two entries are
    // expected below.
    physics.animate(0.0f);

    auto& probe = component<RootMotionProbe>("Croc");
    ASSERT_EQ(probe.offered.size(), 2u);  // the failing behaviour before it does not stop it
    // Full forward is 3.5 units a second, so 0.02 s gives 0.07, along +z because the object is not
    // rotated.
    EXPECT_NEAR(probe.offered[0].z, 3.5f * 0.02f, 1e-5);
    EXPECT_EQ(probe.offered[1], Vec3{});
    EXPECT_TRUE(component<RootMotionProbe>("Still").offered.empty());  // no animator of its own

    // The throwing component is called again on the second step, so each step leaves its own error
    // line.
    size_t failures = 0;
    for (const auto& line : lines_) {
        if (line.find("error BrokenMover.onAnimatorMove: no body to move") != std::string::npos) ++failures;
    }
    EXPECT_EQ(failures, 2u);
}

}  // namespace
}  // namespace mf
