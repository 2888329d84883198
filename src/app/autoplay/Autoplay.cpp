#include "app/autoplay/Autoplay.h"

#include <cmath>
#include <functional>
#include <iomanip>
#include <limits>
#include <string_view>
#include <utility>

#include "app/autoplay/LevelGround.h"
#include "app/autoplay/Steering.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelManager.h"
#include "hunting/PreyKinds.h"
#include "platform/Context.h"
#include "platform/Physics.h"
#include "platform/PrefStore.h"

namespace mf {

namespace {

constexpr int32_t kTriesPerLevel = 3;
// A human needs a moment between presses; it also lets a panel settle before the next.
constexpr double kPressGap = 0.25;
constexpr float kLookAhead = 2.6f;  // metres of free way wanted in front
constexpr float kEyeHeight = 0.6f;
constexpr float kCliffProbe = 5.0f;  // deeper than this ahead is a drop to keep away from
constexpr float kBiteReach = 2.5f;
constexpr double kBiteEvery = 1.2;  // the bite lasts about a second
constexpr double kStuckWindow = 1.5;
constexpr float kStuckDistance = 0.5f;
// The map: cells a little wider than the crocodile's body, over the largest level.
constexpr float kMapCell = 1.0f;
constexpr float kMapHalfSize = 60.0f;
constexpr double kReplanEvery = 0.3;
// Cells mapped per frame: the survey of a large level is spread over a second or so.
constexpr int32_t kSurveyPerFrame = 300;
constexpr float kFastestPrey = 10.0f;  // faster than this is a jump of the level, not a run

bool isPrey(const std::string& tag) {
    return findPreyKind(tag) != nullptr;
}

bool shown(const SceneObject& object) {
    return object.valid() && object.activeInHierarchy();
}

// Every shown prey under `at`, `at` first. The bot looks again every frame while none is left,
// so each object is looked up once here rather than once for each question asked of it.
void collectPrey(const SceneObject& at, std::vector<SceneObject>& found) {
    const Node& node = at.node();
    if (!node.activeInHierarchy()) return;
    if (isPrey(node.tag())) found.push_back(at);
    for (size_t i = 0; i < node.childCount(); ++i) collectPrey(SceneObject(node.childNode(i)), found);
}

Vec3 flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

Autoplay::Autoplay(Engine& engine, AutoplayPlan plan, std::ostream& report)
    : engine_(engine), plan_(plan), report_(report) {}

void Autoplay::beforeFrame() {
    if (finished_) return;
    releaseStick();
    if (homeward_ && engine_.sceneName() == "MainMenu") {
        chooseAgain();
        return;
    }
    if (engine_.sceneName() != "GamePlay" || !LevelManager::instance.exists() ||
        !GameManager::instance.exists()) {
        return;
    }
    startAttemptIfNew();
    GameManager& game = GameManager::instance.get();
    double now = engine_.appTime();

    if (outcome_ == Outcome::Playing) {
        const double took = engine_.gameTime() - attemptStart_;
        if (took > plan_.giveUpSeconds) {
            report_ << "autoplay level " << level_ << " gave up " << std::fixed << std::setprecision(2)
                    << took << '\n'
                    << std::flush;
            gaveUp_ = true;
            stop();
            return;
        }
        if (shown(game.levelCompleteMenu)) {
            endAttempt(Outcome::Complete);
        } else if (shown(game.failpanel)) {
            endAttempt(Outcome::Failed);
        }
        if (finished_) return;
    }
    if (now < nextPress_) {
        if (outcome_ == Outcome::Playing) hunt();
        return;
    }
    switch (outcome_) {
        case Outcome::Complete:
            if (homeward_ ? pressFirst({"OnHomeClick"}) : pressFirst({"OnNextClick"}))
                nextPress_ = std::numeric_limits<double>::infinity();
            return;
        case Outcome::Failed:
            if (pressFirst({"OnRestartClick"})) nextPress_ = std::numeric_limits<double>::infinity();
            return;
        case Outcome::Playing:
            if (pressFirst({"lvlStart", "StartWalk", "StartAttackTut", "StartMap", "StartHealth", "CamTut",
                            "respawnPlayer", "OnResumeClick"})) {
                return;
            }
            hunt();
            return;
    }
}

void Autoplay::startAttemptIfNew() {
    // Every attempt loads the scene anew, so a LevelManager other than the last one's (which
    // is gone by then) means a new attempt.
    std::shared_ptr<Component> current = LevelManager::instance.get().shared_from_this();
    if (attemptOf_.lock() == current) return;
    attemptOf_ = current;
    level_ = LevelManager::instance.get().context().prefs().getInt("levelNumber");
    attemptStart_ = engine_.gameTime();
    outcome_ = Outcome::Playing;
    target_ = {};
    prey_.clear();
    map_.reset();
    route_.clear();
    routeAt_ = 0.0;
    nextPress_ = engine_.appTime() + kPressGap;
    stuckCheckAt_ = 0.0;
    escapeUntil_ = 0.0;
}

void Autoplay::endAttempt(Outcome outcome) {
    outcome_ = outcome;
    ++attempts_;
    double took = engine_.gameTime() - attemptStart_;
    bool won = outcome == Outcome::Complete;
    report_ << "autoplay level " << level_ << (won ? " complete " : " failed ") << std::fixed
            << std::setprecision(2) << took << '\n'
            << std::flush;
    nextPress_ = engine_.appTime() + kPressGap;
    if (won) {
        if (level_ < (revisiting_ ? plan_.againLast : plan_.last)) return;
        if (plan_.again > 0 && !revisiting_) {
            homeward_ = true;
        } else {
            stop();
        }
        return;
    }
    ++failures_;
    if (++lostAt_[level_] >= kTriesPerLevel) stop();
}

void Autoplay::chooseAgain() {
    // The home button's press waited for its scene; the menu's first press waits a moment.
    if (nextPress_ == std::numeric_limits<double>::infinity()) nextPress_ = engine_.appTime() + kPressGap;
    if (engine_.appTime() < nextPress_) return;
    nextPress_ = engine_.appTime() + kPressGap;
    if (engine_.click("selectLevel", plan_.again)) {
        homeward_ = false;
        revisiting_ = true;
        return;
    }
    // The gift, then the crocodile panel, then the level list.
    engine_.clickFirst({"CloseRewardPanel", "play", "selectBike"});
}

void Autoplay::stop() {
    finished_ = true;
    releaseStick();
    engine_.quit();
}

// Looks for the buttons a moment apart, as a player glances at the screen, pressed or not.
bool Autoplay::pressFirst(std::initializer_list<const char*> ops) {
    nextPress_ = engine_.appTime() + kPressGap;
    return engine_.clickFirst(ops);
}

void Autoplay::releaseStick() {
    engine_.input().setStick(0.0f, 0.0f);
}

void Autoplay::hunt() {
    LevelManager& levels = LevelManager::instance.get();
    if (!shown(levels.Controls) || !shown(levels.player)) {
        stuckCheckAt_ = 0.0;  // standing still while eating is not being stuck
        return;
    }
    if (!map_) surveyLevel();
    map_->survey(kSurveyPerFrame);
    Vec3 from = levels.player.position();
    std::optional<SceneObject> prey = pickTarget(from);
    if (!prey) return;

    double now = engine_.gameTime();
    Vec3 at = prey->position();
    float distance = flat(at - from).length();
    // Aim a little ahead of a running animal: where it will be when the crocodile gets there.
    double seen = now - targetSeenAt_;
    Vec3 velocity = seen > 0.0 ? flat(at - targetLast_) / static_cast<float>(seen) : Vec3{};
    targetLast_ = at;
    targetSeenAt_ = now;
    Vec3 goal = velocity.length() < kFastestPrey ? at + velocity * std::min(distance / 4.0f, 1.5f) : at;

    Vec3 heading = steer(from, waypoint(from, goal));
    if (now < escapeUntil_) heading = turnedY(heading, 80.0f * side_);

    if (now >= stuckCheckAt_) {
        if (stuckCheckAt_ > 0.0 && flat(from - stuckFrom_).length() < kStuckDistance) {
            // Wedged against something the map missed: go round the other way for a moment.
            side_ = -side_;
            escapeUntil_ = now + 1.0;
        }
        stuckFrom_ = from;
        stuckCheckAt_ = now + kStuckWindow;
    }

    SceneObject camera = levels.context().mainCamera();
    Stick stick = camera.valid() ? stickToward(heading, camera.forward(), camera.right())
                                 : stickToward(heading, kWorldForward, kWorldRight);
    engine_.input().setStick(stick.x, stick.y);

    if (distance < kBiteReach && now >= nextAttack_) {
        engine_.click("StartAttack", std::nullopt);
        nextAttack_ = now + kBiteEvery;
    }
}

std::optional<SceneObject> Autoplay::pickTarget(Vec3 from) {
    if (prey_.empty()) collectPrey(LevelManager::instance.get().levels.at(level_ - 1), prey_);
    // Eaten prey are gone for good; the rest only move.
    std::erase_if(prey_, [](const SceneObject& at) { return !shown(at); });
    if (prey_.empty()) return std::nullopt;
    const SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    float current = std::numeric_limits<float>::max();
    for (const SceneObject& candidate : prey_) {
        float d = flat(candidate.position() - from).length();
        if (target_.valid() && candidate.sameAs(target_)) current = d;
        if (d < best) {
            best = d;
            nearest = &candidate;
        }
    }
    // Keep chasing the one already picked unless another is much nearer.
    if (current < std::numeric_limits<float>::max() && current < best * 1.6f) return target_;
    target_ = *nearest;
    targetLast_ = target_.position();
    targetSeenAt_ = engine_.gameTime();
    return target_;
}

void Autoplay::surveyLevel() {
    LevelManager& levels = LevelManager::instance.get();
    PhysicsWorld& world = engineContext(levels).physicsWorld();
    const SceneObject& self = levels.player;
    MapSquare square = groundSquare(levels.levels.at(level_ - 1), kMapCell, kMapHalfSize);
    map_.emplace(square.centre, square.halfSize, kMapCell,
                 [&world, self](float x, float z) { return landsOnGround(world, x, z, self); });
}

// Where to walk next: along the map's route to the goal, a few cells ahead, so the
// crocodile goes round a fence or a hut instead of pressing against it.
Vec3 Autoplay::waypoint(Vec3 from, Vec3 goal) {
    double now = engine_.gameTime();
    if (!map_ || !map_->surveyed() || flat(goal - from).length() < 3.0f) return goal;
    if (now >= routeAt_ || route_.empty()) {
        route_ = map_->route(from, goal);
        routeAt_ = now + kReplanEvery;
    }
    while (route_.size() > 1 && flat(route_.front() - from).length() < 1.6f) route_.erase(route_.begin());
    if (route_.empty()) return goal;
    return route_.size() > 2 ? route_[2] : (route_.size() > 1 ? route_[1] : goal);
}

Vec3 Autoplay::steer(Vec3 from, Vec3 goal) {
    LevelManager& levels = LevelManager::instance.get();
    Physics& physics = levels.context().physics();
    const SceneObject& self = levels.player;
    Vec3 eye = from + kWorldUp * kEyeHeight;
    float toGoal = flat(goal - from).length();
    float reach = std::min(kLookAhead, std::max(0.5f, toGoal - 0.5f));
    auto blocked = [&](Vec3 direction) {
        if (physics.raycast(eye, direction, reach, self).hit) return true;
        Vec3 ahead = from + direction * reach + kWorldUp * 2.0f;
        return !physics.raycast(ahead, Vec3{0.0f, -1.0f, 0.0f}, 2.0f + kCliffProbe, self).hit;
    };
    Vec3 direction = freeDirection(flat(goal - from), blocked, side_);
    return direction.length() > 0.0f ? direction : flat(goal - from).normalized();
}

}  // namespace mf
