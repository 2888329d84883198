#pragma once

#include <functional>
#include <vector>

namespace mf {

class Engine;
class FrameClock;

// Gets each finished frame: a window draws and shows it; a headless run has none.
class FramePresenter {
public:
    virtual ~FramePresenter() = default;
    virtual void present(Engine& engine, double appSeconds) = 0;
};

// Drives the engine one frame after another, the same way for a window, a headless run and
// a test. The phases of a frame and their order are written out once, in step().
class FrameRunner {
public:
    // Acts with a frame's input, at the frame's app time: script lines, the autoplay, the
    // controls a window holds down.
    using Input = std::function<void(double appSeconds)>;

    FrameRunner(Engine& engine, FrameClock& clock);

    // Inputs act in the order they were added, then the presses queued on the engine.
    void addInput(Input input);
    void setPresenter(FramePresenter* presenter) { presenter_ = presenter; }

    // One frame. False once the run is over: the clock has stopped or the game quit; a
    // frame in which the game quits ends after its platform events.
    bool step();
    // Frames until the run is over.
    void run();

private:
    Engine& engine_;
    FrameClock& clock_;
    std::vector<Input> inputs_;
    FramePresenter* presenter_ = nullptr;
};

}  // namespace mf
