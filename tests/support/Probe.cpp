/*
 * Turns lifecycle callbacks and operations into lines of one static journal, so steps of different
 * probes stand in the order they happened. The schema binds names to the fields and operations,
 * which is how a fixture or another behaviour reaches them. The countdown is a coroutine that
 * shares its handle with the probe, so it can be stopped from outside or from within.
 */
#include "Probe.h"

#include "platform/Errors.h"
#include "platform/GameTime.h"

namespace mf {

std::vector<std::string> Probe::journal;

void Probe::describe(Schema& s) {
    s.field("target", target);
    s.field("targets", targets);
    s.field("caption", caption);
    s.field("bar", bar);
    s.field("speed", speed);
    s.field("number", number);
    s.field("flag", flag);
    s.field("label", label);
    s.field("offset", offset);
    s.field("hideOnAwake", hideOnAwake);
    s.field("showOnStart", showOnStart);
    s.field("journalUpdates", journalUpdates);
    s.field("stopAt", stopAt);
    // The operations capture this, so they may be called only while the probe is alive.
    s.operation("ping", [this] { ping(); });
    s.operation("add", [this](int32_t amount) { add(amount); });
    s.operation("touch", [this](SceneObject other) { touch(other); });
    s.operation("fail", [this] { fail(); });
    s.operation("failInside", [this] { failInside(); });
    s.operation("later", [this] { later(); });
    s.operation("countdown", [this] { countdown(); });
    s.operation("stopCountdown", [this] { stopCountdown(); });
}

void Probe::note(const std::string& step) {
    journal.push_back(object().id() + " " + step);
}

void Probe::awake() {
    // Noted before hiding anything, so that steps set off by the hiding come later in the journal.
    note("awake");
    if (hideOnAwake) hideOnAwake.setActive(false);
}

void Probe::start() {
    note("start");
    if (showOnStart) showOnStart.setActive(true);
}

void Probe::update(float) {
    // Counted even when the journal leaves updates out.
    ++updates;
    if (journalUpdates) note("update");
    if (showOnUpdate) showOnUpdate.setActive(true);
}

void Probe::fixedUpdate(float) {
    ++fixedUpdates;
    if (journalUpdates) note("fixedUpdate");
}

void Probe::onEnable() {
    note("onEnable");
}
void Probe::onDisable() {
    note("onDisable");
}
void Probe::onTriggerEnter(SceneObject other) {
    note("enter " + other.id());
}
void Probe::onTriggerExit(SceneObject other) {
    note("exit " + other.id());
}
void Probe::onFocus(bool gained) {
    note(gained ? "focus gained" : "focus lost");
}

void Probe::ping() {
    note("ping");
}
void Probe::add(int32_t amount) {
    total += amount;
    note("add " + std::to_string(amount));
}
void Probe::touch(SceneObject other) {
    note("touch " + other.id());
}
// Unguarded on purpose: the engine's own guard must catch it.
void Probe::fail() {
    throw GameError("probe failed on purpose");
}
// Calls its failing neighbour as an operation of its own, and carries on after it.
void Probe::failInside() {
    note("before fail");
    // Goes through call by name: a direct fail() would throw out of this method and the last note
    // would never be written.
    call("fail");
    note("after fail");
}
void Probe::later() {
    note("later");
}

void Probe::countdown() {
    routine = startRoutine(run(number));
}

void Probe::stopCountdown() {
    stopRoutine(routine);
}

// From 2 it notes "count 2" and "count 1", waiting after each, then "count done"; from 0 or less
// it goes straight to "count done".
Routine Probe::run(int from) {
    for (int left = from; left > 0; --left) {
        note("count " + std::to_string(left));
        if (flag && left == 1) throw GameError("countdown broke at 1");
        if (left == stopAt) {
            // An ordinary call, so the body runs on to its next co_await and the note below is
            // still written.
            stopRoutine(routine);
            note("stopped itself");
        }
        co_await wait(speed);
    }
    note("count done");
    co_await endOfFrame();
    note("count end of frame");
}

}  // namespace mf
