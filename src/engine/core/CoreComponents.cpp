/*
 * Registers the engine's built-in component types and holds the larger part of their behaviour.
 * The describe() methods tie content field names to members and state the allowed values; a check
 * stands after the field it tests, because its condition is worked out from the member at the
 * moment of the call. At run time the components work through their object: a bar or countdown
 * helper finds the Image or Text beside it, and sounds and trace lines go through the engine
 * context.
 */
#include "CoreComponents.h"

#include <algorithm>

#include "Animation.h"
#include "Button.h"
#include "Camera.h"
#include "Canvas.h"
#include "ColorText.h"
#include "CountdownTicks.h"
#include "EngineContext.h"
#include "EngineSchema.h"
#include "FillOverTime.h"
#include "Image.h"
#include "InputButton.h"
#include "KeyHint.h"
#include "Lifecycle.h"
#include "LowFillWarning.h"
#include "MapMarker.h"
#include "Mesh.h"
#include "MiniMap.h"
#include "ModalPanels.h"
#include "ModelFile.h"
#include "Operations.h"
#include "Panel.h"
#include "Rect.h"
#include "ShowWhenSet.h"
#include "Sound.h"
#include "Stick.h"
#include "Text.h"
#include "TouchSound.h"
#include "Water.h"
#include "platform/ComponentRegistry.h"

namespace mf {

// A component type defined here has to be added to this list as well, or the registry does not
// learn of it from this function.
void registerCoreComponents(ComponentRegistry& registry) {
    registry.add<Canvas>();
    registry.add<Rect>();
    registry.add<Panel>();
    registry.add<Text>();
    registry.add<Image>();
    registry.add<Button>();
    registry.add<Stick>();
    registry.add<InputButton>();
    registry.add<KeyHint>();
    registry.add<Animation>();
    registry.add<Sound>();
    registry.add<Camera>();
    registry.add<Mesh>();
    registry.add<Water>();
    registry.add<MapMarker>();
    registry.add<MiniMap>();
    registry.add<TouchSound>();
    registry.add<LowFillWarning>();
    registry.add<CountdownTicks>();
    registry.add<FillOverTime>();
    registry.add<ShowWhenSet>();
}

void Canvas::describe(Schema& schema) {
    EngineFields s(schema);
    s.choice("mode", mode_, {"overlay", "camera"});
    s.field("camera", camera_);
}

void Rect::describe(Schema& schema) {
    EngineFields s(schema);
    s.field("anchor", anchor_);
    s.field("pivot", pivot_);
    s.field("offset", offset_);
    s.field("size", size_);
}

void Panel::describe(Schema& schema) {
    EngineFields s(schema);
    s.field("color", color_);
    s.field("modal", modal_);
    s.field("cover", cover_);
}

void Text::describe(Schema& schema) {
    EngineFields s(schema);
    s.field("text", text_);
    s.field("color", color_);
    s.field("size", size_);
    s.check(size_ > 0.0f, "size must be above 0");
    s.choice("align", align_, {"center", "left", "right"});
}

void Text::setText(const std::string& text) {
    // An unchanged text leaves no trace line, so a component may set its text every frame without
    // flooding the trace. setColor() works the same way.
    if (text == text_) return;
    text_ = text;
    engineContext(*this).trace().line("text", object().id() + " " + mf::quoted(text_));
}

void Text::setColor(Color color) {
    if (color == color_) return;
    color_ = color;
    engineContext(*this).trace().line("color", object().id() + " " + colorText(color_));
}

void Image::describe(Schema& schema) {
    EngineFields s(schema);
    s.field("fill", fill_);
    s.check(fill_ >= 0.0f && fill_ <= 1.0f, "fill must be within 0..1");
    s.field("color", color_);
}

void Image::setFill(float fill) {
    // Out-of-range values are clamped here, while describe() rejects them in content. FillOverTime
    // relies on the clamp to stop at a full bar.
    fill_ = std::clamp(fill, 0.0f, 1.0f);
}

void Button::describe(Schema& schema) {
    EngineFields s(schema);
    s.field("target", target_);
    s.field("op", op_);
    // press() looks the operation up by this name, so a button without one could do nothing.
    s.check(!op_.empty(), "a button needs an op");
    s.field("arg", arg_);
    s.field("label", label_);
    s.field("hint", hint_);
    s.field("sound", sound_);
    s.check(sound_.empty() || isSoundClip(sound_), "sound must be a known sound or empty");
    s.choice("shortcut", shortcut_,
             {"", "jump", "attack", "pause", "resume", "back", "confirm", "crouch", "next", "previous"});
}

void Button::press() {
    // The whole body runs inside safely(), under the operation's name, so the GameError thrown at
    // the end is reported there and does not reach the caller.
    Lifecycle::safely(*this, op_.c_str(), [&] {
        if (!ModalPanels::pressable(object().node())) return;
        SceneObject target = target_ ? target_ : object();
        // Components are tried in their order on the object, and the return after the first match
        // keeps a second component with the same operation from running too.
        for (const auto& component : target.node().components()) {
            if (!Operations::has(*component, op_)) continue;
            // Without a configured argument the operation gets a default-made OperationArg, the
            // same as a call that passes none.
            OperationArg arg;
            if (arg_) arg = *arg_;
            Operations::run(*component, op_, arg);
            return;
        }
        throw GameError("object '" + target.id() + "' has no operation '" + op_ + "'");
    });
}

void InputButton::describe(Schema& schema) {
    EngineFields(schema).choice("action", action_, {"jump", "crouch"});
}

void KeyHint::describe(Schema& schema) {
    EngineFields(schema).field("actions", actions_);
}

void Animation::describe(Schema& schema) {
    EngineFields s(schema);
    s.field("enabled", enabled_);
    s.choice("clip", clip_, {"pulse", "spin", "bob"});
}

void Sound::describe(Schema& schema) {
    EngineFields s(schema);
    s.field("clip", clip_);
    s.check(isSoundClip(clip_), "clip must be a known sound");
    s.field("loop", loop_);
    s.field("volume", volume_);
    s.check(volume_ >= 0.0f && volume_ <= 1.0f, "volume must be within 0..1");
}

void Sound::onEnable() {
    // The voice number is kept so that onDisable() can stop a loop; 0 means that nothing plays.
    voice_ = engineContext(*this).audio().play(clip_, loop_, volume_);
}

void Sound::onDisable() {
    // Only a loop is stopped, as it would otherwise go on without end; a one-shot sound plays out.
    // The number is forgotten in both cases, so a later disable cannot stop a voice that is no
    // longer this component's.
    if (voice_ != 0 && loop_) engineContext(*this).audio().stop(voice_);
    voice_ = 0;
}

void TouchSound::describe(Schema& schema) {
    EngineFields s(schema);
    s.field("tag", tag_);
    s.field("enter", enter_);
    s.check(enter_.empty() || isSoundClip(enter_), "enter must be a known sound or empty");
    s.field("exit", exit_);
    s.check(exit_.empty() || isSoundClip(exit_), "exit must be a known sound or empty");
    s.field("volume", volume_);
    s.check(volume_ >= 0.0f && volume_ <= 1.0f, "volume must be within 0..1");
}

void TouchSound::onTriggerEnter(SceneObject other) {
    playFor(other, enter_);
}

void TouchSound::onTriggerExit(SceneObject other) {
    playFor(other, exit_);
}

void TouchSound::playFor(const SceneObject& other, const std::string& clip) {
    // An empty clip turns that side of the touch off, and the handle is tested before its tag is
    // read. The tag must match exactly.
    if (clip.empty() || !other || other.tag() != tag_) return;
    engineContext(*this).audio().play(clip, false, volume_);
}

void LowFillWarning::describe(Schema& schema) {
    EngineFields s(schema);
    s.field("below", below_);
    s.check(below_ > 0.0f && below_ <= 1.0f, "below must be within 0..1");
    s.field("every", every_);
    s.check(every_ > 0.0f, "every must be above 0");
    s.field("clip", clip_);
    s.check(isSoundClip(clip_), "clip must be a known sound");
}

// Plays the clip when the fill goes low and repeats it while it stays low. With every at 0.5 and
// frames of 0.2, the time left runs 0.3, 0.1, -0.1, so the clip sounds on the third frame after
// the last one. The overshoot is dropped, not carried over.
void LowFillWarning::update(float dt) {
    const Image* image = object().find<Image>();
    if (!image || !low(image->fill())) {
        // Forgetting the warning here makes the next drop sound at once, whatever is left in
        // untilTick_. A missing Image counts as a bar that is not low.
        warned_ = false;
        return;
    }
    // The first tick comes as the bar crosses the mark; paused frames (dt 0) bring none.
    untilTick_ -= dt;
    if (warned_ && untilTick_ > 0.0f) return;
    warned_ = true;
    untilTick_ = every_;
    engineContext(*this).audio().play(clip_, false, 0.8f);
}

void FillOverTime::describe(Schema& schema) {
    EngineFields s(schema);
    s.field("seconds", seconds_);
    s.check(seconds_ > 0.0f, "seconds must be above 0");
}

void FillOverTime::onEnable() {
    // Each enabling starts the bar from empty again.
    if (Image* image = object().find<Image>()) image->setFill(0.0f);
}

void FillOverTime::update(float dt) {
    // The check in describe() keeps the divisor above 0. With seconds at 4, a frame of 0.5 adds
    // 0.125, so eight such frames fill the bar, and a frame of 0 adds nothing.
    if (Image* image = object().find<Image>()) image->setFill(image->fill() + dt / seconds_);
}

void CountdownTicks::describe(Schema& schema) {
    EngineFields s(schema);
    s.field("from", from_);
    s.check(from_ >= 1, "from must be 1 or more");
    s.field("clip", clip_);
    s.check(isSoundClip(clip_), "clip must be a known sound");
}

int CountdownTicks::lastSecond(const std::string& text, int from) {
    // Three digits at most keep the value under 1000, so the sum cannot overflow.
    if (text.empty() || text.size() > 3) return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    // With from at 5, "5" and "05" give 5, while "10" and "0" give 0. Text with any other
    // character, such as "0:05", has already given 0.
    return value >= 1 && value <= from ? value : 0;
}

void CountdownTicks::update(float) {
    const Text* text = object().find<Text>();
    // Comparing with the text seen last makes each change tick once, however many frames show it.
    // The text is remembered even when it is no countdown number, so going from "3" to "GO" and
    // back to "3" ticks again.
    if (!text || text->text() == seen_) return;
    seen_ = text->text();
    if (lastSecond(seen_, from_) > 0) engineContext(*this).audio().play(clip_, false, 0.8f);
}

void ShowWhenSet::describe(Schema& schema) {
    EngineFields s(schema);
    s.field("value", value_);
    s.field("unset", unset_);
}

bool ShowWhenSet::set() const {
    // No target, or a target without a Text, counts as not set. The comparison is with the exact
    // placeholder, so an empty text counts as set unless unset_ is empty too.
    if (!value_) return false;
    const Text* text = value_.find<Text>();
    return text && text->text() != unset_;
}

void Camera::describe(Schema& schema) {
    EngineFields s(schema);
    s.field("main", main_);
    s.choice("role", role_, {"follow", "minimap", "menu"});
    s.field("fov", fov_);
    s.check(fov_ > 0.0f && fov_ < 180.0f, "fov must be within 0..180");
}

void Mesh::describe(Schema& schema) {
    EngineFields s(schema);
    s.field("model", model_);
    s.choice("shape", shape_, {"", "box", "sphere", "cylinder", "cone", "capsule"});
    // Two emptiness tests that must differ: both names given, or neither, fails the check.
    s.check(model_.empty() != shape_.empty(), "a mesh needs either a model or a shape");
    // Read here so that a broken model stops the load, in a headless run too, rather than
    // the first frame that draws it.
    s.content("model", [this](const std::filesystem::path& contentDir) {
        if (!model_.empty()) readModel(contentDir, model_);
    });
    s.field("size", size_);
    s.field("color", color_);
}

void Water::describe(Schema& schema) {
    EngineFields s(schema);
    s.field("size", size_);
    s.field("color", color_);
}

void MapMarker::describe(Schema& schema) {
    EngineFields s(schema);
    s.choice("shape", shape_, {"dot", "arrow"});
    s.field("color", color_);
    s.field("size", size_);
    s.check(size_.x > 0.0f && size_.y > 0.0f, "size must be above 0");
    s.field("follow", follow_);
}

void MiniMap::describe(Schema& schema) {
    EngineFields s(schema);
    s.field("radius", radius_);
    s.check(radius_ > 0.0f, "radius must be above 0");
    s.field("background", background_);
}

}  // namespace mf
