#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Schema.h"
#include "platform/TextLabel.h"

namespace mf {

// A test-only behaviour that writes every lifecycle step it receives to a shared journal
// ("<object id> <step>") and offers a few operations, so engine tests can check the order
// of steps and build fixtures without game code.
class Probe final : public Behaviour {
public:
    static constexpr const char* kName = "Probe";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    void awake() override;
    void start() override;
    void update(float dt) override;
    void fixedUpdate(float dt) override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(SceneObject other) override;
    void onTriggerExit(SceneObject other) override;
    void onFocus(bool gained) override;

    // Operations.
    void ping();
    void add(int32_t amount);
    void touch(SceneObject other);
    void fail();
    void failInside();
    void later();
    void countdown();
    void stopCountdown();

    // Fields a fixture may set: one of each kind.
    SceneObject target;
    ObjectList targets;
    TextLabel caption;
    FillImage bar;
    float speed = 0.0f;
    int32_t number = 0;
    bool flag = false;
    std::string label;
    Vec3 offset;
    // Lifecycle reactions: objects this probe hides in its awake / shows in its start.
    SceneObject hideOnAwake;
    SceneObject showOnStart;
    // An object this probe shows in each update.
    SceneObject showOnUpdate;
    // Whether update() and fixedUpdate() are journaled (they are many).
    bool journalUpdates = false;
    // The countdown stops its own routine at this count (0: never).
    int32_t stopAt = 0;

    int updates = 0;
    int fixedUpdates = 0;
    int32_t total = 0;
    RoutineHandle routine;

    // Every probe's steps in order; cleared by each new TestWorld.
    static std::vector<std::string> journal;

private:
    void note(const std::string& step);
    Routine run(int from);
};

}  // namespace mf
