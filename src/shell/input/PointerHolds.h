#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "view/DrawFrame.h"

namespace mf {

class InputQueue;

// What each pointer (the mouse, or one finger of a touch screen) holds on the touch
// controls: the stick it drags, or an input control. Several fingers hold at once, so the
// stick can be steered while crouch is held down.
class PointerHolds {
public:
    // A pointer going down on the touch controls. A jump control queues one jump; a crouch
    // control or the stick is held until the pointer lifts. False when it touched neither
    // (a button, or nothing of ours).
    bool press(int64_t pointer, UiPoint at, const PanelFrame& panels, InputQueue& queue);
    void move(int64_t pointer, UiPoint at, const PanelFrame& panels);
    void release(int64_t pointer);
    // Holds on controls that are no longer shown end: hidden controls hold nothing.
    void keepShown(const PanelFrame& panels);

    // The stick's value from the pointer dragging it: right and up positive, length at most 1.
    std::optional<UiPoint> stick() const;
    bool crouchHeld() const;
    // The ids of the input controls held down, for drawing them pressed.
    std::vector<std::string> heldControls() const;

private:
    struct Hold {
        std::weak_ptr<Node> control;  // empty for the stick
        std::string action;
        UiPoint knob;
    };
    std::map<int64_t, Hold> holds_;
};

}  // namespace mf
