#pragma once

#include <functional>

#include "platform/Vec3.h"

namespace mf {

// The stick position that walks the crocodile along a world direction, given the follow
// camera's axes: the crocodile's input turns the stick back with the same axes.
struct Stick {
    float x = 0.0f;
    float y = 0.0f;
};
Stick stickToward(Vec3 direction, Vec3 cameraForward, Vec3 cameraRight);

// Local avoidance: the direction nearest to `wanted` (flat, length 1) that `blocked` says
// is free, trying the remembered side first. `side` (+1 or -1) is updated to the side that
// worked, so the crocodile keeps going round an obstacle the same way. A zero vector when
// every direction is blocked.
Vec3 freeDirection(Vec3 wanted, const std::function<bool(Vec3)>& blocked, float& side);

// Turns a flat direction about the vertical axis; positive turns +z toward +x.
Vec3 turnedY(Vec3 direction, float degrees);

}  // namespace mf
