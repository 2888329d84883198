#pragma once

#include "platform/Behaviour.h"

namespace mf {

class Schema;

// Scenery is laid out on a map, not on the hills: before its first frame an object with
// this drops onto the ground under it (sunk by `sink`, so a trunk or rock does not float
// on a slope).
class SnapToGround : public Behaviour {
public:
    static constexpr const char* kName = "SnapToGround";
    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;

    void start() override;

    float sink = 0.15f;
};

}  // namespace mf
