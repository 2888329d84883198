#include "hunting/PlayerCollision.h"

#include <array>
#include <optional>

#include "character/ThirdPersonCharacter.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelManager.h"
#include "hunting/StartEnemies.h"
#include "platform/Body.h"
#include "state/Prefs.h"

namespace mf {

// One prey kind: its tag, the flag that plays the eating animation, the child of the
// crocodile model that carries it, its removal operation with the delay of the
// completion check after it, and the order of its eating steps:
// A hide the touched volume, R hide the prey's root, D destroy the root, C show the
// carried model, K hide the controls, B hide the attack button, P show the placeholder
// panel, F set the flag, T schedule the removal.
struct PreyKind {
    const char* tag;
    bool* flag;
    int32_t carriedChild;
    const char* removal;
    float checkDelay;
    const char* eatingSteps;
    bool buttonBeforePanel;  // the removal brings the attack button back before hiding the panel
};

namespace {

using Croc = ThirdPersonCharacter;

// In the order the contact handler tests the tags.
const std::array<PreyKind, 10> kPreyKinds{{
    {"man1", &Croc::man1, 6, "RemoveMan", 1.0f, "ARBDPCKFT", false},
    {"swimmer", &Croc::swimmer, 7, "RemoveSwimmer", 1.0f, "ADCKBPFT", false},
    {"hiphop", &Croc::hiphop, 1, "RemoveHiphop", 0.0f, "ADCKBPFT", false},
    {"tabi", &Croc::tabi, 4, "RemoveEnemy", 1.0f, "ADCKBPFT", true},
    {"zebra", &Croc::zebra, 3, "RemoveZebra", 1.0f, "ADCKBPFT", false},
    {"stag", &Croc::stag, 5, "RemoveStag", 1.0f, "ADRCKBPFT", false},
    {"horse", &Croc::horse, 8, "RemoveHorse", 1.0f, "ADCKPBFT", false},
    {"chicken", &Croc::chicken, 9, "RemoveChicken", 1.0f, "ADCKBPFT", false},
    {"cow", &Croc::cow, 10, "RemoveCow", 1.0f, "ADCKBPFT", false},
    {"goat", &Croc::goat, 11, "RemoveGoat", 1.0f, "ADCKBPFT", false},
}};

const PreyKind* findKind(const std::string& tag) {
    for (const PreyKind& kind : kPreyKinds) {
        if (tag == kind.tag) return &kind;
    }
    return nullptr;
}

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
    ThirdPersonCharacter::clearEatingFlags();
}

void PlayerCollision::start() {
    Enemy = Enemies.at(prefs().getInt(Prefs::kCurrentPlayer));
    levelNumber = prefs().getInt(Prefs::kLevelNumber);
}

void PlayerCollision::onTriggerEnter(SceneObject other) {
    guard("OnTriggerEnter", [&] {
        const std::string tag = other.tag();
        if (tag == "Swim") {
            ThirdPersonCharacter::Swim = true;
        } else if (const PreyKind* kind = findKind(tag)) {
            eat(*kind, other);
        }
        if (tag == "GameOver") deadly();
        if (tag == "Finsish") finish();
    });
}

void PlayerCollision::onTriggerExit(SceneObject) {
    ThirdPersonCharacter::Swim = false;
}

void PlayerCollision::eat(const PreyKind& kind, const SceneObject& touched) {
    std::optional<SceneObject> root;
    auto preyRoot = [&]() -> const SceneObject& {
        if (!root) root = touched.parent();
        return *root;
    };
    bool rootDestroyed = false;
    for (const char* step = kind.eatingSteps; *step; ++step) {
        switch (*step) {
            case 'A':
                touched.setActive(false);
                break;
            // Once destroyed the root is already on its way out with the whole prey;
            // hiding it as well has nothing left to do.
            case 'R':
                if (!rootDestroyed) preyRoot().setActive(false);
                break;
            case 'D':
                preyRoot().destroy();
                rootDestroyed = true;
                break;
            case 'C':
                Enemy.child(kind.carriedChild).setActive(true);
                break;
            case 'K':
                Controls.setActive(false);
                break;
            case 'B':
                attackbtn.setActive(false);
                break;
            case 'P':
                DummyPanel.setActive(true);
                break;
            case 'F':
                *kind.flag = true;
                break;
            case 'T':
                invoke(kind.removal, kEatingSeconds);
                break;
            default:
                throw GameError(std::string("unknown eating step of ") + kind.tag);
        }
    }
}

void PlayerCollision::removePrey(const PreyKind& kind) {
    guard(kind.removal, [&] {
        Enemy.child(kind.carriedChild).setActive(false);
        Controls.setActive(true);
        if (kind.buttonBeforePanel) {
            attackbtn.setActive(true);
            DummyPanel.setActive(false);
        } else {
            DummyPanel.setActive(false);
            attackbtn.setActive(true);
        }
        *kind.flag = false;
        StartEnemies::EnemyCount -= 1;
        StartEnemies::instance.get().RemainEnemies.setText(std::to_string(StartEnemies::EnemyCount));
        RemainingEnemies();
        invoke("LvlCom", kind.checkDelay);
    });
}

void PlayerCollision::RemainingEnemies() {
    guard("RemainingEnemies", [&] {
        if (!promptLevel(levelNumber)) return;
        int32_t left = StartEnemies::EnemyCount;
        if (left == 1 || left == 2) {
            EatMoreTxt.object().setActive(true);
            EatMoreTxt.setText("Eat " + std::to_string(left) + " more");
        }
        invoke("RemEatMorePanel", 2.0f);
    });
}

void PlayerCollision::RemEatMorePanel() {
    guard("RemEatMorePanel", [&] {
        int32_t left = StartEnemies::EnemyCount;
        if (promptLevel(levelNumber) && (left == 1 || left == 2)) EatMorePanel.setActive(false);
    });
}

void PlayerCollision::LvlCom() {
    guard("LvlCom", [&] {
        if (StartEnemies::EnemyCount != 0) return;
        Controls.setActive(false);
        GameManager::instance.get().MiniMap.setActive(false);
        invoke("CallComplete", 2.0f);
        GameManager::instance.get().completeSound.setActive(true);
    });
}

void PlayerCollision::CallComplete() {
    guard("CallComplete", [&] {
        if (StartEnemies::EnemyCount != 0) return;
        GameManager::instance.get().callComplete();
    });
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
    guard("completeMenu", [&] {
        fadepanel.setActive(true);
        invoke("LvlCom", 3.0f);
    });
}

void PlayerCollision::deadly() {
    stopCrocodile();
    Controls.setActive(false);
    failsound.setActive(true);
    invoke("failMenu", 2.0f);
}

void PlayerCollision::failMenu() {
    guard("failMenu", [&] {
        fadepanel.setActive(true);
        invoke("LvlFail", 2.0f);
    });
}

void PlayerCollision::LvlFail() {
    guard("LvlFail", [&] { fadepanel.setActive(false); });
}

}  // namespace mf
