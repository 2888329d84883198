#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/autoplay/PathGrid.h"
#include "platform/SceneObject.h"
#include "platform/Vec3.h"

namespace mf {

class Component;
class Engine;

// The levels an autoplay run plays: it starts at `first` and stops once `last` is won.
struct AutoplayPlan {
    int32_t first = 1;
    int32_t last = 25;
    // Game seconds after which an attempt that neither won nor lost is given up: longer than
    // any level's countdown, so only a level that cannot end reaches it.
    double giveUpSeconds = 600.0;
    // A level played once more after `last` is won, reached as a player would, through the
    // home button and the level list (0: none): a long session's memory is told apart from a
    // heavier level's by a second visit to the same one. The second visit goes on level by
    // level up to `againLast` (0: `again` alone), so a whole second pass can be played.
    int32_t again = 0;
    int32_t againLast = 0;
};

// A built-in player. It has what a player has: it reads the screen (panels, the crocodile,
// the prey, the camera), presses shown buttons by operation name through the engine's
// button dispatcher, moves the stick and presses attack. It hunts the nearest prey,
// steering round scenery with look-ahead rays, goes on to the next level after a win and
// tries a lost level again, at most twice. Each attempt ends with one report line:
// `autoplay level N complete T` or `autoplay level N failed T`, T in game seconds; an
// attempt that runs past the plan's limit ends the run with `autoplay level N gave up T`.
class Autoplay {
public:
    Autoplay(Engine& engine, AutoplayPlan plan, std::ostream& report);

    // Looks at the screen and sets the controls for the coming frame.
    void beforeFrame();
    bool finished() const { return finished_; }
    // Attempts that ended, and how many of them were lost.
    int32_t attempts() const { return attempts_; }
    int32_t failures() const { return failures_; }
    // Whether the run ended on an attempt that could not end.
    bool gaveUp() const { return gaveUp_; }

private:
    enum class Outcome { Playing, Complete, Failed };

    void startAttemptIfNew();
    void endAttempt(Outcome outcome);
    bool pressFirst(std::initializer_list<const char*> ops);
    void hunt();
    std::optional<SceneObject> pickTarget(Vec3 from);
    Vec3 steer(Vec3 from, Vec3 goal);
    Vec3 waypoint(Vec3 from, Vec3 goal);
    void surveyLevel();
    void releaseStick();
    void stop();
    // From the menu back into the plan's level to play again, one press at a time.
    void chooseAgain();

    Engine& engine_;
    AutoplayPlan plan_;
    std::ostream& report_;

    std::weak_ptr<Component> attemptOf_;  // the LevelManager of the running attempt
    int32_t level_ = 0;
    double attemptStart_ = 0.0;
    Outcome outcome_ = Outcome::Playing;
    std::map<int32_t, int32_t> lostAt_;  // failed attempts per level
    int32_t attempts_ = 0;
    int32_t failures_ = 0;
    bool finished_ = false;
    bool gaveUp_ = false;
    bool homeward_ = false;    // the last level is won: going home for the level played again
    bool revisiting_ = false;  // in the level played again: its end ends the run

    std::optional<PathGrid> map_;
    std::vector<Vec3> route_;
    double routeAt_ = 0.0;
    std::vector<SceneObject> prey_;  // the level's prey volumes not eaten yet
    SceneObject target_;
    Vec3 targetLast_;
    double targetSeenAt_ = 0.0;
    float side_ = 1.0f;
    double nextPress_ = 0.0;
    double stuckCheckAt_ = 0.0;
    Vec3 stuckFrom_;
    double escapeUntil_ = 0.0;
    double nextAttack_ = 0.0;
};

}  // namespace mf
