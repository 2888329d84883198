#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "EngineSchema.h"

namespace mf {

class SceneNode;

// Sets a component's fields from its JSON object in a scene file, through the component's
// own describe(). Every key must be a field (or "type"), of the field's kind; object ids
// must name objects. Failures are SceneErrors naming the file and the place.
class FieldBinder final : public EngineSchema {
public:
    using Resolver = std::function<std::shared_ptr<SceneNode>(const std::string& id)>;

    FieldBinder(const nlohmann::json& body, std::string file, std::string place, Resolver resolve,
                std::filesystem::path contentDir);

    // Rejects keys no field took.
    void finish();

    void field(const char* name, SceneObject& value) override;
    void field(const char* name, ObjectList& value) override;
    void field(const char* name, TextLabel& value) override;
    void field(const char* name, FillImage& value) override;
    void field(const char* name, float& value) override;
    void field(const char* name, int32_t& value) override;
    void field(const char* name, bool& value) override;
    void field(const char* name, std::string& value) override;
    void field(const char* name, Vec3& value) override;
    void field(const char* name, Color& value) override;
    void field(const char* name, Vec2& value) override;
    void field(const char* name, std::optional<int32_t>& value) override;
    void choice(const char* name, std::string& value, std::initializer_list<const char*> allowed) override;
    void check(bool ok, const char* what) override;
    void content(const char* field, const ContentLoad& load) override;

    void operation(const char*, std::function<void()>) override {}
    void operation(const char*, std::function<void(int32_t)>) override {}
    void operation(const char*, std::function<void(SceneObject)>) override {}

private:
    const nlohmann::json* take(const char* name);
    [[noreturn]] void fail(const std::string& at, const std::string& what) const;
    SceneObject object(const nlohmann::json& value, const std::string& at) const;
    float number(const nlohmann::json& value, const std::string& at) const;

    const nlohmann::json& body_;
    std::string file_;
    std::string place_;
    Resolver resolve_;
    std::set<std::string> taken_;
    std::filesystem::path contentDir_;
};

}  // namespace mf
