/*
 * Acts as a schema visitor that copies what a component describes into a map from name to variant,
 * which the typed getters then search. Values are taken during construction, so later changes to
 * the component's plain fields need a new snapshot. Lists, checks and operations are accepted but
 * leave no entry.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/EngineSchema.h"
#include "platform/Component.h"
#include "platform/TextLabel.h"

namespace mf {

// The scene fields of one component as it describes them, read by name. The shell draws
// the engine's data-only components (meshes, cameras, rects, buttons) from what they list,
// the same list the scene loader fills.
class FieldSnapshot final : public EngineSchema {
public:
    explicit FieldSnapshot(Component& component);

    float number(const std::string& name, float fallback) const;
    bool flag(const std::string& name, bool fallback) const;
    std::string text(const std::string& name) const;  // empty when absent
    Vec3 vec3(const std::string& name, Vec3 fallback) const;
    Vec2 vec2(const std::string& name, Vec2 fallback) const;
    Color color(const std::string& name, Color fallback) const;
    SceneObject object(const std::string& name) const;  // unset when absent
    std::optional<int32_t> integer(const std::string& name) const;

    using EngineSchema::field;
    using EngineSchema::operation;
    // A name described twice keeps the last value, whatever its type.
    void field(const char* name, SceneObject& value) override { values_[name] = value; }
    void field(const char*, ObjectList&) override {}
    // Stored as a plain SceneObject, so object() reads labels and fill images too.
    void field(const char* name, TextLabel& value) override { values_[name] = value.object(); }
    void field(const char* name, FillImage& value) override { values_[name] = value.object(); }
    void field(const char* name, float& value) override { values_[name] = value; }
    void field(const char* name, int32_t& value) override { values_[name] = value; }
    void field(const char* name, bool& value) override { values_[name] = value; }
    void field(const char* name, std::string& value) override { values_[name] = value; }
    void field(const char* name, Vec3& value) override { values_[name] = value; }
    void field(const char* name, Color& value) override { values_[name] = value; }
    void field(const char* name, Vec2& value) override { values_[name] = value; }
    // An empty optional adds no entry, so integer() returns nullopt; a set one is stored as a
    // plain int32_t, which number() can read too.
    void field(const char* name, std::optional<int32_t>& value) override {
        if (value) values_[name] = *value;
    }
    // Kept as an ordinary string for text(); the list of allowed values is dropped.
    void choice(const char* name, std::string& value, std::initializer_list<const char*>) override {
        values_[name] = value;
    }
    void check(bool, const char*) override {}
    void operation(const char*, std::function<void()>) override {}
    void operation(const char*, std::function<void(int32_t)>) override {}
    void operation(const char*, std::function<void(SceneObject)>) override {}

private:
    using Value = std::variant<float, int32_t, bool, std::string, Vec3, Vec2, Color, SceneObject>;
    template <class T>
    const T* find(const std::string& name) const {
        auto it = values_.find(name);
        // Null means either no such name or a value of another type. The pointer refers into
        // values_, so the getters copy from it at once.
        return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    }
    std::map<std::string, Value> values_;
};

}  // namespace mf
