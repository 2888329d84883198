#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/List.h"
#include "platform/SceneObject.h"
#include "platform/Schema.h"
#include "platform/TextLabel.h"

namespace mf {

struct PreyKind;

// The hunt as the crocodile's trigger volume meets it: water, prey, the finish and deadly
// places, told apart by tag alone; the eating sequence and the completion checks that
// follow it.
class PlayerCollision : public Behaviour {
public:
    static constexpr const char* kName = "PlayerCollision";
    static constexpr const char* kComponentName = kName;  // for SceneObject::get
    static constexpr float kEatingSeconds = 3.15f;

    SceneObject fadepanel;
    SceneObject failsound;
    SceneObject compsound;
    SceneObject Controls;
    SceneObject Enemy;
    SceneObject DummyPanel;
    SceneObject attackbtn;
    SceneObject EatMorePanel;
    ObjectList Enemies;
    TextLabel EatMoreTxt;
    int32_t levelNumber = 0;

    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;
    void awake() override;
    // Without a model for the stored crocodile it stops before reading the level: that
    // level cannot be played.
    void start() override;
    void onTriggerEnter(SceneObject other) override;
    void OnTriggerEnter(SceneObject other);
    // The leave handler: Swim holds while the crocodile is still in some water.
    void onTriggerExit(SceneObject other) override;
    // Hidden, the crocodile touches nothing; shown again, it is told afresh what it touches.
    void onDisable() override;

    void RemainingEnemies();
    void RemEatMorePanel();
    void LvlCom();
    void CallComplete();
    void completeMenu();
    void failMenu();
    void LvlFail();

private:
    void eat(const PreyKind& kind, const SceneObject& touched);
    void claimWin();
    void claimFailure();
    void removePrey(const PreyKind& kind);
    void finish();
    void deadly();
    void stopCrocodile();

    int32_t mealsUnderway_ = 0;        // prey in the jaws whose removal is still to come
    std::vector<SceneObject> waters_;  // the "Swim" volumes the crocodile is in
};

}  // namespace mf
