/*
 * Turns each level event into one logged name, a word followed by the stored level number; the
 * three public methods differ only in the word they pass to log.
 */
#include "services/ANALYTICS.h"

#include <string>

#include "platform/EventLogger.h"
#include "state/Prefs.h"

namespace mf {

void ANALYTICS::describe(Schema& s) {
    s.operation("levelStartAnalytics", [this] { levelStartAnalytics(); });
    s.operation("levelFailAnalytics", [this] { levelFailAnalytics(); });
    s.operation("levelCompleteAnalytics", [this] { levelCompleteAnalytics(); });
}

void ANALYTICS::awake() {
    instance.set(*this);
    object().markPersistent();
}

void ANALYTICS::levelStartAnalytics() {
    log("LevelStart");
}

void ANALYTICS::levelFailAnalytics() {
    log("LevelFail");
}

void ANALYTICS::levelCompleteAnalytics() {
    log("LevelComplete");
}

void ANALYTICS::log(const char* word) {
    // The number is read when the event is logged: with 4 stored, "LevelStart" gives
    // "LevelStart4".
    context().analytics().logEvent(word + std::to_string(prefs().getInt(Prefs::kLevelNumber)));
}

}  // namespace mf
