#pragma once

namespace mf {

class GameTime {
public:
    virtual ~GameTime() = default;
    // Game seconds of the current frame, or of the current physics step inside one
    // (0 while the time scale is 0).
    virtual float deltaTime() const = 0;
    virtual float fixedDeltaTime() const = 0;  // the physics step, 0.02 game seconds
    virtual double gameTime() const = 0;
    virtual double appTime() const = 0;  // unscaled seconds since launch
};

}  // namespace mf
