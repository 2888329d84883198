#include "view/DrawFrame.h"

#include <algorithm>

namespace mf {

const ShownButton* PanelFrame::buttonAt(UiPoint p) const {
    for (auto it = solids.rbegin(); it != solids.rend(); ++it) {
        if (!it->rect.contains(p)) continue;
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
    return Mat4::orthographic(-halfSpan, halfSpan, -halfSpan, halfSpan, 0.5f, 400.0f) *
           Mat4::lookAt(centre + Vec3{0, 200, 0}, centre, heading);
}

}  // namespace mf
