#include "hunting/PlayerCollision.h"

#include <algorithm>
#include <optional>

#include "character/ThirdPersonCharacter.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelManager.h"
#include "hunting/PreyKinds.h"
#include "hunting/StartEnemies.h"
#include "platform/Body.h"
#include "state/Prefs.h"

namespace mf {

namespace {

bool promptLevel(int32_t level) {
    return level == 2 || level == 3;
}

}  // namespace

void PlayerCollision::describe(Schema& s) {
    s.field("fadepanel", fadepanel);
    s.field("failsound", failsound);
    s.field("compsound", compsound);
    s.field("Controls", Controls);
    s.field("DummyPanel", DummyPanel);
    s.field("attackbtn", attackbtn);
    s.field("EatMorePanel", EatMorePanel);
    s.field("Enemies", Enemies);
    s.field("EatMoreTxt", EatMoreTxt);
    for (const PreyKind& kind : kPreyKinds) {
        s.operation(kind.removal, [this, &kind] { removePrey(kind); });
    }
    s.operation("OnTriggerEnter", [this](SceneObject other) { OnTriggerEnter(std::move(other)); });
    s.operation("RemainingEnemies", [this] { RemainingEnemies(); });
    s.operation("RemEatMorePanel", [this] { RemEatMorePanel(); });
    s.operation("LvlCom", [this] { LvlCom(); });
    s.operation("CallComplete", [this] { CallComplete(); });
    s.operation("completeMenu", [this] { completeMenu(); });
    s.operation("failMenu", [this] { failMenu(); });
    s.operation("LvlFail", [this] { LvlFail(); });
}

void PlayerCollision::awake() {
    // A level left in the middle of a meal or a bite would hand its flags to the next
    // one, and that crocodile would stand stuck in its eating animation. The crocodile
    // is created once per gameplay load, before any contact, so it starts clean here.
    // Water too: the first contacts tell whether the level starts in it.
    ThirdPersonCharacter::clearEatingFlags();
    ThirdPersonCharacter::Swim = false;
}

void PlayerCollision::start() {
    Enemy = Enemies.at(prefs().getInt(Prefs::kCurrentPlayer));
    levelNumber = prefs().getInt(Prefs::kLevelNumber);
}

// The contact handler runs as the hunt's own operation, so its failures carry its name.
void PlayerCollision::onTriggerEnter(SceneObject other) {
    call("OnTriggerEnter", other);
}

void PlayerCollision::OnTriggerEnter(SceneObject other) {
    const std::string tag = other.tag();
    if (tag == "Swim") {
        if (std::none_of(waters_.begin(), waters_.end(),
                         [&](const SceneObject& w) { return w.sameAs(other); }))
            waters_.push_back(other);
        ThirdPersonCharacter::Swim = true;
    } else if (const PreyKind* kind = findPreyKind(tag)) {
        eat(*kind, other);
    }
    if (tag == "GameOver") deadly();
    if (tag == "Finsish") finish();
}

void PlayerCollision::onTriggerExit(SceneObject other) {
    std::erase_if(waters_, [&](const SceneObject& w) { return !w.valid() || w.sameAs(other); });
    ThirdPersonCharacter::Swim = !waters_.empty();
}

void PlayerCollision::onDisable() {
    waters_.clear();
}

void PlayerCollision::eat(const PreyKind& kind, const SceneObject& touched) {
    std::optional<SceneObject> root;
    auto preyRoot = [&]() -> const SceneObject& {
        if (!root) root = touched.parent();
        return *root;
    };
    bool rootDestroyed = false;
    for (EatStep step : kind.eatingSteps) {
        switch (step) {
            case EatStep::HideVolume:
                touched.setActive(false);
                break;
            // Once destroyed the root is already on its way out with the whole prey;
            // hiding it as well has nothing left to do.
            case EatStep::HideRoot:
                if (!rootDestroyed) preyRoot().setActive(false);
                break;
            case EatStep::DestroyRoot:
                preyRoot().destroy();
                rootDestroyed = true;
                break;
            case EatStep::ShowCarried:
                Enemy.child(kind.carriedChild).setActive(true);
                break;
            case EatStep::HideControls:
                Controls.setActive(false);
                break;
            case EatStep::HideAttackButton:
                attackbtn.setActive(false);
                break;
            case EatStep::ShowPlaceholder:
                DummyPanel.setActive(true);
                break;
            case EatStep::SetFlag:
                *kind.flag = true;
                break;
            case EatStep::ScheduleRemoval:
                invoke(kind.removal, kEatingSeconds);
                break;
        }
    }
    // The prey whose removal takes the count to 0 is in the jaws: the win is on its way.
    ++mealsUnderway_;
    if (StartEnemies::EnemyCount - mealsUnderway_ == 0) claimWin();
}

// Without a gameplay controller there is no attempt to decide.
void PlayerCollision::claimWin() {
    if (GameManager::instance.exists()) GameManager::instance.get().claimWin();
}

void PlayerCollision::claimFailure() {
    if (GameManager::instance.exists()) GameManager::instance.get().claimFailure();
}

void PlayerCollision::removePrey(const PreyKind& kind) {
    Enemy.child(kind.carriedChild).setActive(false);
    Controls.setActive(true);
    if (kind.attackButtonFirst) {
        attackbtn.setActive(true);
        DummyPanel.setActive(false);
    } else {
        DummyPanel.setActive(false);
        attackbtn.setActive(true);
    }
    *kind.flag = false;
    StartEnemies::EnemyCount -= 1;
    --mealsUnderway_;
    StartEnemies::instance.get().RemainEnemies.setText(std::to_string(StartEnemies::EnemyCount));
    call("RemainingEnemies");
    invoke("LvlCom", kind.checkDelay);
}

void PlayerCollision::RemainingEnemies() {
    if (!promptLevel(levelNumber)) return;
    int32_t left = StartEnemies::EnemyCount;
    if (left == 1 || left == 2) {
        EatMoreTxt.object().setActive(true);
        EatMoreTxt.setText("Eat " + std::to_string(left) + " more");
    }
    invoke("RemEatMorePanel", 2.0f);
}

void PlayerCollision::RemEatMorePanel() {
    int32_t left = StartEnemies::EnemyCount;
    if (promptLevel(levelNumber) && (left == 1 || left == 2)) EatMorePanel.setActive(false);
}

void PlayerCollision::LvlCom() {
    if (StartEnemies::EnemyCount != 0) return;
    Controls.setActive(false);
    GameManager::instance.get().MiniMap.setActive(false);
    invoke("CallComplete", 2.0f);
    GameManager::instance.get().completeSound.setActive(true);
}

void PlayerCollision::CallComplete() {
    if (StartEnemies::EnemyCount != 0) return;
    GameManager::instance.get().call("callComplete");
}

void PlayerCollision::stopCrocodile() {
    LevelManager::instance.get().player.get<Body>().setKinematic(true);
}

void PlayerCollision::finish() {
    stopCrocodile();
    compsound.setActive(true);
    Controls.setActive(false);
    invoke("completeMenu", 2.0f);
}

void PlayerCollision::completeMenu() {
    fadepanel.setActive(true);
    invoke("LvlCom", 3.0f);
}

void PlayerCollision::deadly() {
    stopCrocodile();
    Controls.setActive(false);
    failsound.setActive(true);
    invoke("failMenu", 2.0f);
    claimFailure();
}

void PlayerCollision::failMenu() {
    fadepanel.setActive(true);
    invoke("LvlFail", 2.0f);
}

// The fade ends in the failure, with its panel's restart and home: a crocodile frozen in a
// deadly place would otherwise wait for the level timer.
void PlayerCollision::LvlFail() {
    fadepanel.setActive(false);
    GameManager::instance.get().call("LvlFailed");
}

}  // namespace mf
