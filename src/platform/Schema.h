#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "SceneObject.h"
#include "Vec3.h"

namespace mf {

class TextLabel;
class FillImage;

// The one list of what a component exposes: the fields that scene files may set and the
// operations that buttons, timed calls and scripts may call by name. The scene loader
// and the operation dispatcher read components only through this list.
class Schema {
public:
    virtual ~Schema() = default;

    virtual void field(const char* name, SceneObject& value) = 0;
    virtual void field(const char* name, ObjectList& value) = 0;
    virtual void field(const char* name, TextLabel& value) = 0;
    virtual void field(const char* name, FillImage& value) = 0;
    virtual void field(const char* name, float& value) = 0;
    virtual void field(const char* name, int32_t& value) = 0;
    virtual void field(const char* name, bool& value) = 0;
    virtual void field(const char* name, std::string& value) = 0;
    virtual void field(const char* name, Vec3& value) = 0;

    virtual void operation(const char* name, std::function<void()> call) = 0;
    virtual void operation(const char* name, std::function<void(int32_t)> call) = 0;
    virtual void operation(const char* name, std::function<void(SceneObject)> call) = 0;
};

}  // namespace mf
