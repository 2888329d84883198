/*
 * Remembers what each finger or pointer is holding: an on-screen control or the stick. press()
 * records the hold, move() updates a stick hold, and release() or keepShown() ends it; the queries
 * read the remaining holds. An empty action marks a stick hold.
 */
#include "shell/input/PointerHolds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/InputQueue.h"

namespace mf {

namespace {

// The stick's value for a point inside its rect: right and up positive, at most length 1.
UiPoint stickValue(const UiRect& stick, UiPoint at) {
    UiPoint c = stick.center();
    // Full deflection comes at 60 percent of the half-size: a 200 by 200 stick has radius 60, so
    // 30 points right of centre gives x = 0.5. The minimum of 1 prevents division by zero.
    float radius = std::max(std::min(stick.w, stick.h) / 2 * 0.6f, 1.0f);
    float x = (at.x - c.x) / radius, y = (c.y - at.y) / radius;
    float length = std::sqrt(x * x + y * y);
    if (length > 1.0f) x /= length, y /= length;
    return {x, y};
}

}  // namespace

bool PointerHolds::press(int64_t pointer, UiPoint at, const PanelFrame& panels, InputQueue& queue) {
    // Controls are tried before the stick, so they win where the two overlap. Jump is queued once
    // per press, not while held.
    if (const ShownControl* control = panels.controlAt(at)) {
        if (control->action == "jump") queue.jump();
        holds_[pointer] = Hold{control->node, control->action, {}};
        return true;
    }
    if (panels.stick && panels.stickAt(at)) {
        holds_[pointer] = Hold{{}, "", stickValue(*panels.stick, at)};
        return true;
    }
    return false;
}

void PointerHolds::move(int64_t pointer, UiPoint at, const PanelFrame& panels) {
    auto held = holds_.find(pointer);
    // The point is not tested against the stick's rect, so a drag that leaves it still steers.
    if (held == holds_.end() || !held->second.action.empty() || !panels.stick) return;
    held->second.knob = stickValue(*panels.stick, at);
}

void PointerHolds::release(int64_t pointer) {
    holds_.erase(pointer);
}

void PointerHolds::keepShown(const PanelFrame& panels) {
    std::erase_if(holds_, [&](const auto& entry) {
        const Hold& hold = entry.second;
        if (hold.action.empty()) return !panels.stick.has_value();
        auto node = hold.control.lock();
        // Matched by node, not position, so a control that moves keeps its hold.
        return !node || std::none_of(panels.controls.begin(), panels.controls.end(),
                                     [&](const ShownControl& c) { return c.node.lock() == node; });
    });
}

// Empty means nobody holds the stick, unlike a held stick resting at (0, 0).
std::optional<UiPoint> PointerHolds::stick() const {
    for (const auto& [pointer, hold] : holds_) {
        if (hold.action.empty()) return hold.knob;
    }
    return std::nullopt;
}

bool PointerHolds::crouchHeld() const {
    return std::any_of(holds_.begin(), holds_.end(),
                       [](const auto& entry) { return entry.second.action == "crouch"; });
}

std::vector<std::string> PointerHolds::heldControls() const {
    std::vector<std::string> ids;
    for (const auto& [pointer, hold] : holds_) {
        // Stick holds have no node, so they drop out here.
        if (auto node = hold.control.lock()) ids.push_back(node->id());
    }
    return ids;
}

}  // namespace mf
