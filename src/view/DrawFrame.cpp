/*
 * Finds which panel part lies under the pointer, and works out the main camera's view and where
 * the minimap looks. The hit tests share one rule: the last drawn solid holding the point decides
 * alone.
 */
#include "view/DrawFrame.h"

#include <algorithm>
#include <cmath>

namespace mf {

const ShownButton* PanelFrame::buttonAt(UiPoint p) const {
    for (auto it = solids.rbegin(); it != solids.rend(); ++it) {
        if (!it->rect.contains(p)) continue;
        // A plain part on top ends the search with null, so a button under it cannot be pressed
        // through it. The pointer leads into `buttons` and lasts only while that list is
        // unchanged.
        return it->button >= 0 ? &buttons.at(static_cast<size_t>(it->button)) : nullptr;
    }
    return nullptr;
}

const ShownControl* PanelFrame::controlAt(UiPoint p) const {
    for (auto it = solids.rbegin(); it != solids.rend(); ++it) {
        if (!it->rect.contains(p)) continue;
        return it->control >= 0 ? &controls.at(static_cast<size_t>(it->control)) : nullptr;
    }
    return nullptr;
}

bool PanelFrame::stickAt(UiPoint p) const {
    for (auto it = solids.rbegin(); it != solids.rend(); ++it) {
        if (it->rect.contains(p)) return it->stick;
    }
    return false;
}

bool PanelFrame::controlShown(const std::string& action) const {
    return std::any_of(controls.begin(), controls.end(),
                       [&](const ShownControl& c) { return c.action == action; });
}

Mat4 cameraView(const Node& camera, Vec3 eye) {
    return Mat4::lookAt(eye, eye + camera.transformDirection({0, 0, 1}),
                        camera.transformDirection({0, 1, 0}));
}

Mat4 minimapViewProj(Vec3 centre, float halfSpan, Vec3 up) {
    Vec3 heading{up.x, 0, up.z};
    // A camera looking straight down has no heading: the map stays north-up.
    heading = heading.length() > 1e-3f ? heading.normalized() : Vec3{0, 0, 1};
    // The eye is 200 metres up, so depths of 0.5 to 400 take in everything from 199.5 above the
    // centre to 200 below it.
    return Mat4::orthographic(-halfSpan, halfSpan, -halfSpan, halfSpan, 0.5f, 400.0f) *
           Mat4::lookAt(centre + Vec3{0, 200, 0}, centre, heading);
}

Vec3 minimapCentre(Vec3 followed, const GroundArea& ground, float halfSpan, Vec3 up) {
    Vec3 heading{up.x, 0, up.z};
    heading = heading.length() > 1e-3f ? heading.normalized() : Vec3{0, 0, 1};
    // A turned square reaches further along the level's axes than its half side.
    const float reach = halfSpan * (std::abs(heading.x) + std::abs(heading.z));
    auto inside = [reach](float at, float middle, float half) {
        // With the middle at 0, a half size of 50 and a reach of 30, a followed 45 becomes 20. The
        // first test also keeps clamp's lower bound from passing its upper one.
        return half <= reach ? middle : std::clamp(at, middle - half + reach, middle + half - reach);
    };
    const Vec3 onGround{inside(followed.x, ground.x, ground.halfX), followed.y,
                        inside(followed.z, ground.z, ground.halfZ)};
    // Whatever the turn, the followed point stays on the map, a fifth of it in from the frame.
    const float keep = halfSpan * 0.8f;
    const Vec3 right{heading.z, 0, -heading.x};
    const Vec3 away = onGround - followed;
    // The shift is limited along the map's own axes, not the level's. With a half span of 30, keep
    // is 24: a wanted shift of 40 stops at 24, leaving the followed point 6 metres inside the
    // edge.
    const float ahead = std::clamp(dot(away, heading), -keep, keep);
    const float aside = std::clamp(dot(away, right), -keep, keep);
    return followed + heading * ahead + right * aside;
}

}  // namespace mf
