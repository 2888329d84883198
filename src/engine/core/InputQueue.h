#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace mf {

class Node;

// What the player's devices did between two frames, kept in the order it happened until
// the next frame takes it: presses with the frame's input, focus and quit with its
// platform events. A window fills it while it reads its events; nothing here acts at once.
class InputQueue {
public:
    // A button picked on screen (pointer, or the keyboard's focus).
    struct PressButton {
        std::weak_ptr<Node> button;
    };
    // The first shown button with one of these shortcuts, tried in order.
    struct PressShortcut {
        std::vector<std::string> shortcuts;
    };
    struct Jump {};
    using Press = std::variant<PressButton, PressShortcut, Jump>;

    struct Focus {
        bool gained = false;
    };
    struct Quit {};
    using PlatformEvent = std::variant<Focus, Quit>;

    void press(std::weak_ptr<Node> button) { presses_.emplace_back(PressButton{std::move(button)}); }
    void shortcut(std::vector<std::string> firstShownOf) {
        presses_.emplace_back(PressShortcut{std::move(firstShownOf)});
    }
    void jump() { presses_.emplace_back(Jump{}); }
    void focus(bool gained) { events_.emplace_back(Focus{gained}); }
    void quit() { events_.emplace_back(Quit{}); }

    // Hands over what was queued and empties that part of the queue.
    std::vector<Press> takePresses() { return std::exchange(presses_, {}); }
    std::vector<PlatformEvent> takePlatformEvents() { return std::exchange(events_, {}); }

private:
    std::vector<Press> presses_;
    std::vector<PlatformEvent> events_;
};

}  // namespace mf
