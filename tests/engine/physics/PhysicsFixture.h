#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/EngineContext.h"
#include "engine/physics/PhysicsWorld.h"

namespace mf::testing {

// A small scene of physics objects, loaded headless; the test drives the physics world
// itself, one 0.02 s step at a time, so every step and its events are in view.
class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    // `objects` is the JSON list body of the scene's objects; `sceneFields` more scene
    // fields ("gravity", "raysHitTriggers"), each followed by a comma.
    void load(const std::string& objects, const std::string& sceneFields = "") {
        world_ = std::make_unique<TestWorld>();
        world_->openJson(R"({ "scene": "PhysicsTest", )" + sceneFields + R"( "objects": [ )" + objects +
                         " ] }");
    }

    TestWorld& world() { return *world_; }
    SceneObject object(const std::string& id) {
        SceneObject found = world_->object(id);
        if (!found.valid()) ADD_FAILURE() << "no object " << id;
        return found;
    }
    template <class T>
    T& component(const std::string& id) {
        return world_->component<T>(id);
    }

    // The scene's world, reached through any of the scene's components.
    PhysicsWorld& physics() {
        for (const char* id : kAnchors) {
            SceneObject anchor = world_->object(id);
            if (anchor.valid() && !anchor.node().components().empty()) {
                return engineContext(*anchor.node().components().front()).physicsWorld();
            }
        }
        throw std::runtime_error("the fixture needs an object named Ground, Ball or Mover with a component");
    }

    std::vector<TriggerEvent> step() { return physics().step(kStep); }
    std::vector<TriggerEvent> steps(int count) {
        std::vector<TriggerEvent> all;
        for (int n = 0; n < count; ++n) {
            auto events = step();
            all.insert(all.end(), events.begin(), events.end());
        }
        return all;
    }

    // Events as "enter Self Other" / "exit Self Other", in the order the world gave them.
    static std::vector<std::string> describe(const std::vector<TriggerEvent>& events) {
        std::vector<std::string> out;
        for (const auto& event : events) {
            auto self = event.self.lock();
            auto other = event.other.lock();
            out.push_back(std::string(event.entered ? "enter " : "exit ") + (self ? self->id() : "?") + " " +
                          (other ? other->id() : "?"));
        }
        return out;
    }

private:
    static constexpr const char* kAnchors[] = {"Ground", "Ball", "Mover"};
    std::unique_ptr<TestWorld> world_;
};

}  // namespace mf::testing
