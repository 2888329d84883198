#include "shell/ui/PanelPainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ui.h"
#include "view/FieldSnapshot.h"

namespace mf {

namespace {

Component* componentNamed(const Node& node, std::string_view name) {
    for (const auto& component : node.components()) {
        if (name == component->componentName()) return component.get();
    }
    return nullptr;
}

ImU32 toImGui(Color c, float brighten = 0.0f) {
    auto up = [brighten](uint8_t v) {
        return static_cast<int>(
            std::min(255.0f, static_cast<float>(v) + (255.0f - static_cast<float>(v)) * brighten));
    };
    return IM_COL32(up(c.r), up(c.g), up(c.b), c.a);
}

ImVec2 corner(const UiRect& r) {
    return {r.x, r.y};
}
ImVec2 farCorner(const UiRect& r) {
    return {r.x + r.w, r.y + r.h};
}

void collectCanvases(const std::shared_ptr<Node>& node, std::vector<std::shared_ptr<Node>>& out) {
    if (!node || !node->activeSelf()) return;
    if (componentNamed(*node, "Canvas")) {
        out.push_back(node);
        return;
    }
    for (size_t i = 0; i < node->childCount(); ++i) collectCanvases(node->childNode(i), out);
}

}  // namespace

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

PanelFrame PanelPainter::paint(const std::vector<std::shared_ptr<Node>>& roots, const UiCanvas& canvas,
                               const UiFonts& fonts, const Look& look, float seconds) {
    draw_ = ImGui::GetBackgroundDrawList();
    canvas_ = &canvas;
    fonts_ = &fonts;
    look_ = &look;
    seconds_ = seconds;
    std::vector<std::shared_ptr<Node>> canvases;
    for (const auto& root : roots) collectCanvases(root, canvases);
    PanelFrame frame;
    for (const auto& node : canvases) paintNode(node, canvas.bounds, {}, frame);
    return frame;
}

void PanelPainter::paintNode(const std::shared_ptr<Node>& node, const UiRect& parent, Owner owner,
                             PanelFrame& frame) {
    if (!node || !node->activeSelf()) return;  // a hidden panel hides its children
    UiRect rect = parent;
    if (Component* placement = componentNamed(*node, "Rect")) {
        FieldSnapshot f(*placement);
        auto point = [&](const char* name, Vec2 fallback) {
            Vec2 v = f.vec2(name, fallback);
            return UiPoint{v.x, v.y};
        };
        rect = placeRect(parent, {point("anchor", {0.5f, 0.5f}), point("pivot", {0.5f, 0.5f}),
                                  point("offset", {}), point("size", {100, 100})});
    }
    if (Component* animation = componentNamed(*node, "Animation")) {
        FieldSnapshot f(*animation);
        if (f.flag("enabled", false)) {
            std::string clip = f.text("clip");
            if (clip == "bob") rect.y += 6.0f * std::sin(seconds_ * 3.0f);
            if (clip == "pulse" || clip == "spin") {
                float s = 1.0f + 0.06f * std::sin(seconds_ * 5.0f);
                rect = {rect.x + rect.w * (1 - s) / 2, rect.y + rect.h * (1 - s) / 2, rect.w * s, rect.h * s};
            }
        }
    }
    const float ppu = canvas_->pixelsPerUnit;
    const UiRect screen = rect.scaled(ppu);
    const float rounding = 6.0f * ppu;

    if (node->id() == "MiniMap") frame.minimap = screen;
    Component* control = componentNamed(*node, "InputButton");
    if (control) {
        owner.control = static_cast<int>(frame.controls.size());
        frame.controls.push_back({node, screen, FieldSnapshot(*control).text("action")});
    }
    if (Component* panel = componentNamed(*node, "Panel")) {
        draw_->AddRectFilled(corner(screen), farCorner(screen),
                             toImGui(FieldSnapshot(*panel).color("color", {})), rounding);
        frame.solids.push_back({screen, owner.button, owner.control});
    }
    if (Component* image = componentNamed(*node, "Image")) {
        FieldSnapshot f(*image);
        float fill = std::clamp(f.number("fill", 1.0f), 0.0f, 1.0f);
        if (auto* live = dynamic_cast<ImageComponent*>(image)) fill = live->fill();
        UiRect filled{screen.x, screen.y, screen.w * fill, screen.h};
        draw_->AddRectFilled(corner(screen), farCorner(screen), IM_COL32(0, 0, 0, 60), rounding);
        if (fill > 0.0f)
            draw_->AddRectFilled(corner(filled), farCorner(filled), toImGui(f.color("color", {})), rounding);
        frame.solids.push_back({screen, owner.button, owner.control});
    }
    if (Component* button = componentNamed(*node, "Button")) {
        FieldSnapshot f(*button);
        owner.button = static_cast<int>(frame.buttons.size());
        frame.buttons.push_back({node, screen, f.text("shortcut")});
        if (!componentNamed(*node, "Panel")) {
            draw_->AddRectFilled(corner(screen), farCorner(screen), IM_COL32(46, 125, 50, 235), rounding);
        }
        frame.solids.push_back({screen, owner.button, owner.control});
        if (screen.contains(look_->pointer)) {
            draw_->AddRectFilled(corner(screen), farCorner(screen), IM_COL32(255, 255, 255, 40), rounding);
        }
        if (node->id() == look_->focusedId) {
            draw_->AddRect(corner(screen), farCorner(screen), IM_COL32(255, 236, 140, 255), rounding, 0,
                           3.0f * ppu);
        }
        std::string label = f.text("label");
        if (!label.empty()) {
            float px = 24.0f * ppu;
            ImFont* font = fonts_->pick(px);
            ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, 0.0f, label.c_str());
            draw_->AddText(font, px, {screen.x + (screen.w - size.x) / 2, screen.y + (screen.h - size.y) / 2},
                           IM_COL32(255, 255, 255, 255), label.c_str());
        }
    }
    if (control) {
        // Lit while held down, softly under the pointer.
        bool held = std::find(look_->heldControls.begin(), look_->heldControls.end(), node->id()) !=
                    look_->heldControls.end();
        if (held || screen.contains(look_->pointer)) {
            draw_->AddRectFilled(corner(screen), farCorner(screen), IM_COL32(255, 255, 255, held ? 90 : 40),
                                 rounding);
        }
        frame.solids.push_back({screen, owner.button, owner.control});
    }
    if (Component* text = componentNamed(*node, "Text")) paintText(*text, screen);
    if (componentNamed(*node, "Stick")) {
        frame.stick = screen;
        ImVec2 centre{screen.x + screen.w / 2, screen.y + screen.h / 2};
        float radius = std::min(screen.w, screen.h) / 2;
        draw_->AddCircleFilled(centre, radius, IM_COL32(0, 0, 0, 70), 40);
        draw_->AddCircle(centre, radius, IM_COL32(255, 255, 255, 120), 40, 2.0f * ppu);
        ImVec2 knob{centre.x + look_->stickKnob.x * radius * 0.6f,
                    centre.y - look_->stickKnob.y * radius * 0.6f};
        draw_->AddCircleFilled(knob, radius * 0.38f, IM_COL32(255, 255, 255, 150), 32);
        frame.solids.push_back({screen, -1, -1, true});
    }
    for (size_t i = 0; i < node->childCount(); ++i) paintNode(node->childNode(i), rect, owner, frame);
}

void PanelPainter::paintText(Component& text, const UiRect& screen) {
    FieldSnapshot f(text);
    std::string content = f.text("text");
    Color color = f.color("color", Color::white());
    if (auto* live = dynamic_cast<TextComponent*>(&text)) {
        content = live->text();
        color = live->color();
    }
    if (content.empty()) return;
    float px = f.number("size", 28.0f) * canvas_->pixelsPerUnit;
    ImFont* font = fonts_->pick(px);
    float wrap = std::max(screen.w, 1.0f);
    ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, wrap, content.c_str());
    std::string align = f.text("align");
    float x = align == "left"    ? screen.x
              : align == "right" ? screen.x + screen.w - size.x
                                 : screen.x + (screen.w - size.x) / 2;
    float y = screen.y + (screen.h - size.y) / 2;
    // A soft shadow keeps text readable over the bright sky and water.
    draw_->AddText(font, px, {x + px * 0.06f, y + px * 0.06f}, IM_COL32(0, 0, 0, color.a / 2),
                   content.c_str(), nullptr, wrap);
    draw_->AddText(font, px, {x, y}, toImGui(color), content.c_str(), nullptr, wrap);
}

}  // namespace mf
