#pragma once

namespace mf {

// Something the world advances in each physics step before Bullet steps: an animator
// that moves its clips and offers the root's movement to its object.
class RootMotionSource {
public:
    virtual ~RootMotionSource() = default;
    virtual void advance(float dt) = 0;
    virtual bool animating() const = 0;  // false while its object is inactive
};

}  // namespace mf
