/*
 * Projects a point above the bite target from the world into window points and draws a bobbing
 * gold arrow there, with a key cap above it if a key is named. Sizes scale with the height, 720
 * being scale 1.
 */
#include "shell/ui/PreyMarker.h"

#include <cfloat>
#include <cmath>

#include "view/Mat4.h"

namespace mf {

void PreyMarker::draw(ImDrawList& draw, const UiFonts& fonts, const DrawFrame& frame, float width,
                      float height, const std::string& biteKey) {
    // The height is a divisor in the aspect ratio below, so zero must leave here.
    if (!frame.biteTarget || !frame.shot || height <= 0.0f) return;
    // Over the prey's head, where the camera films it.
    Vec3 over = *frame.biteTarget + Vec3{0, 2.1f, 0};
    Mat4 viewProj = Mat4::perspective(frame.shot->fov, width / height, 0.1f, 400.0f) * frame.shot->view;
    // The matrix's fourth row times the point gives the w for the perspective divide; the test
    // below also keeps it from dividing by zero.
    float w = viewProj.at(3, 0) * over.x + viewProj.at(3, 1) * over.y + viewProj.at(3, 2) * over.z +
              viewProj.at(3, 3);
    if (w <= 0.1f) return;  // behind the camera
    Vec3 clip = viewProj.transformPoint(over);
    // Maps -1..1 to the window, with y flipped. In 1280 by 720, 0.5 on both axes lands at 960,
    // 180.
    ImVec2 at{(clip.x / w * 0.5f + 0.5f) * width, (0.5f - clip.y / w * 0.5f) * height};

    float scale = height / 720.0f;
    float bob = 5.0f * scale * std::sin(frame.seconds * 6.0f);
    float size = 20.0f * scale;
    ImU32 gold = IM_COL32(255, 214, 64, 255);
    ImVec2 tip{at.x, at.y + bob};
    draw.AddTriangleFilled({tip.x - size, tip.y - size * 1.3f}, {tip.x + size, tip.y - size * 1.3f}, tip,
                           gold);
    draw.AddTriangle({tip.x - size, tip.y - size * 1.3f}, {tip.x + size, tip.y - size * 1.3f}, tip,
                     IM_COL32(60, 30, 0, 255), 2.0f * scale);
    if (biteKey.empty()) return;
    float px = 24.0f * scale;
    ImFont* font = fonts.pick(px, biteKey);
    ImVec2 text = font->CalcTextSizeA(px, FLT_MAX, 0.0f, biteKey.c_str());
    // Stacked from the tip, so the cap bobs along. At scale 1 with text 24 high, it spans 60 to 30
    // above the tip, leaving 3 over and under the text.
    ImVec2 min{tip.x - text.x / 2 - 6 * scale, tip.y - size * 1.3f - text.y - 10 * scale};
    ImVec2 max{tip.x + text.x / 2 + 6 * scale, tip.y - size * 1.3f - 4 * scale};
    draw.AddRectFilled(min, max, IM_COL32(245, 242, 230, 245), 4.0f * scale);
    draw.AddText(font, px, {min.x + 6 * scale, min.y + 3 * scale}, IM_COL32(25, 25, 25, 255),
                 biteKey.c_str());
}

}  // namespace mf
