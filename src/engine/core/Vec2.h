#pragma once

namespace mf {

// A point or size on the 1280x720 reference canvas.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

}  // namespace mf
