/*
 * Fills the snapshot once, at construction, and answers typed reads from the stored copies. A name
 * that is absent or holds another type gives the caller's fallback or an empty result, not an
 * error.
 */
#include "view/FieldSnapshot.h"

namespace mf {

FieldSnapshot::FieldSnapshot(Component& component) {
    // Runs in the body, when values_ is already constructed, so the field() overrides can store
    // into it.
    component.describe(*this);
}

float FieldSnapshot::number(const std::string& name, float fallback) const {
    if (const float* f = find<float>(name)) return *f;
    // Whole-number fields also read as floats: a stored int32_t 3 gives 3.0f.
    if (const int32_t* i = find<int32_t>(name)) return static_cast<float>(*i);
    return fallback;
}

bool FieldSnapshot::flag(const std::string& name, bool fallback) const {
    const bool* b = find<bool>(name);
    return b ? *b : fallback;
}

std::string FieldSnapshot::text(const std::string& name) const {
    const std::string* s = find<std::string>(name);
    return s ? *s : std::string();
}

Vec3 FieldSnapshot::vec3(const std::string& name, Vec3 fallback) const {
    const Vec3* v = find<Vec3>(name);
    return v ? *v : fallback;
}

Vec2 FieldSnapshot::vec2(const std::string& name, Vec2 fallback) const {
    const Vec2* v = find<Vec2>(name);
    return v ? *v : fallback;
}

Color FieldSnapshot::color(const std::string& name, Color fallback) const {
    const Color* c = find<Color>(name);
    return c ? *c : fallback;
}

SceneObject FieldSnapshot::object(const std::string& name) const {
    const SceneObject* o = find<SceneObject>(name);
    return o ? *o : SceneObject();
}

// No conversion here, unlike number(): a stored float 2.0f gives nullopt.
std::optional<int32_t> FieldSnapshot::integer(const std::string& name) const {
    const int32_t* i = find<int32_t>(name);
    return i ? std::optional<int32_t>(*i) : std::nullopt;
}

}  // namespace mf
