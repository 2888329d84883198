#pragma once

#include <string>

namespace mf {

// Where a run's inputs are written as they reach the engine, each as a script line without
// its time (`click OP`, `press ID`, `stick X Y`, ...), so that a headless run can replay them.
class InputRecord {
public:
    virtual ~InputRecord() = default;
    // A frame starts at this app time; its inputs follow.
    virtual void frame(double appSeconds) = 0;
    // An input acting in the frame that started last.
    virtual void action(const std::string& line) = 0;
};

}  // namespace mf
