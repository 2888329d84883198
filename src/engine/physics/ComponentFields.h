#pragma once

#include <map>
#include <string>

#include "platform/Component.h"
#include "platform/Schema.h"

namespace mf {

// Reads the plain fields another component lists, by name, without knowing its class:
// the collider learns the shape of its object's "Mesh" this way.
class ComponentFields final : public Schema {
public:
    explicit ComponentFields(Component& component) { component.describe(*this); }

    std::string text(const std::string& name, const std::string& fallback) const;
    Vec3 vector(const std::string& name, Vec3 fallback) const;

    void field(const char*, SceneObject&) override {}
    void field(const char*, ObjectList&) override {}
    void field(const char*, TextLabel&) override {}
    void field(const char*, FillImage&) override {}
    void field(const char*, float&) override {}
    void field(const char*, int32_t&) override {}
    void field(const char*, bool&) override {}
    void field(const char* name, std::string& value) override { texts_[name] = value; }
    void field(const char* name, Vec3& value) override { vectors_[name] = value; }
    void operation(const char*, std::function<void()>) override {}
    void operation(const char*, std::function<void(int32_t)>) override {}
    void operation(const char*, std::function<void(SceneObject)>) override {}

private:
    std::map<std::string, std::string> texts_;
    std::map<std::string, Vec3> vectors_;
};

}  // namespace mf
