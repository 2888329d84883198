#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "Vec2.h"
#include "platform/Color.h"
#include "platform/Schema.h"

namespace mf {

// The schema the engine's own components describe themselves to: the platform's field
// kinds plus the ones only engine parts use, a text limited to a few values, and a check
// that the bound fields agree with each other (a scene error when they do not).
class EngineSchema : public Schema {
public:
    using Schema::field;
    virtual void field(const char* name, Color& value) = 0;
    virtual void field(const char* name, Vec2& value) = 0;
    virtual void field(const char* name, std::optional<int32_t>& value) = 0;
    virtual void choice(const char* name, std::string& value, std::initializer_list<const char*> allowed) = 0;
    // Called after the fields it speaks of; `ok` false rejects the component with `what`.
    virtual void check(bool ok, const char* what) = 0;
    // Reads the content file a field names, once, as the scene loads: a failure rejects the
    // component naming the field. Schemas that only look ignore it.
    using ContentLoad = std::function<void(const std::filesystem::path& contentDir)>;
    virtual void content(const char* /*field*/, const ContentLoad& /*load*/) {}
};

// How an engine component describes itself to any schema: the engine-only kinds reach an
// EngineSchema; a plain Schema (another component reading fields by name) still sees the
// platform kinds, and a choice as the text it is.
class EngineFields {
public:
    explicit EngineFields(Schema& schema) : schema_(schema), engine_(dynamic_cast<EngineSchema*>(&schema)) {}

    template <class T>
    void field(const char* name, T& value) {
        schema_.field(name, value);
    }
    void field(const char* name, Color& value) {
        if (engine_) engine_->field(name, value);
    }
    void field(const char* name, Vec2& value) {
        if (engine_) engine_->field(name, value);
    }
    void field(const char* name, std::optional<int32_t>& value) {
        if (engine_) engine_->field(name, value);
    }
    void choice(const char* name, std::string& value, std::initializer_list<const char*> allowed) {
        if (engine_) {
            engine_->choice(name, value, allowed);
        } else {
            schema_.field(name, value);
        }
    }
    void check(bool ok, const char* what) {
        if (engine_) engine_->check(ok, what);
    }
    void content(const char* field, const EngineSchema::ContentLoad& load) {
        if (engine_) engine_->content(field, load);
    }

private:
    Schema& schema_;
    EngineSchema* engine_;
};

// A schema that only looks at operations: fields and checks are ignored.
class OperationSchema : public EngineSchema {
public:
    using EngineSchema::field;
    using EngineSchema::operation;
    void field(const char*, SceneObject&) override {}
    void field(const char*, ObjectList&) override {}
    void field(const char*, TextLabel&) override {}
    void field(const char*, FillImage&) override {}
    void field(const char*, float&) override {}
    void field(const char*, int32_t&) override {}
    void field(const char*, bool&) override {}
    void field(const char*, std::string&) override {}
    void field(const char*, Vec3&) override {}
    void field(const char*, Color&) override {}
    void field(const char*, Vec2&) override {}
    void field(const char*, std::optional<int32_t>&) override {}
    void choice(const char*, std::string&, std::initializer_list<const char*>) override {}
    void check(bool, const char*) override {}
};

}  // namespace mf
