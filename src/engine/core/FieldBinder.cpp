/*
 * Copies one component's JSON object into the fields its describe() names, throwing a SceneError
 * with file, place and field at the first mismatch. Each field() overload marks its key as taken
 * and leaves the value alone when the key is absent, so defaults set beforehand survive. finish()
 * compares the object's keys with the taken ones, so it has to come after the last field() or
 * choice() call. The JSON body is held by reference and must outlive the binder.
 */
#include "FieldBinder.h"

#include <cmath>
#include <limits>

#include "ColorText.h"
#include "SceneError.h"
#include "SceneNode.h"
#include "platform/Component.h"
#include "platform/TextLabel.h"

namespace mf {

using nlohmann::json;

FieldBinder::FieldBinder(const json& body, std::string file, std::string place, Resolver resolve,
                         std::filesystem::path contentDir)
    : body_(body),
      file_(std::move(file)),
      place_(std::move(place)),
      resolve_(std::move(resolve)),
      contentDir_(std::move(contentDir)) {
    // Taken from the start, so finish() accepts the "type" key although no field() call asks for
    // it.
    taken_.insert("type");
}

void FieldBinder::fail(const std::string& at, const std::string& what) const {
    throw SceneError(file_ + ": " + place_ + (at.empty() ? "" : "." + at) + ": " + what);
}

// Rethrows a loader's failure as a SceneError naming the field. The key is not marked as taken
// here, so one present in the JSON also needs a field() or choice() call, or finish() rejects it.
void FieldBinder::content(const char* field, const ContentLoad& load) {
    try {
        load(contentDir_);
    } catch (const std::exception& failure) {
        fail(field, failure.what());
    }
}

void FieldBinder::finish() {
    for (const auto& [key, value] : body_.items()) {
        if (!taken_.count(key)) fail(key, "unknown field");
    }
}

// Returns null only for an absent key. A key holding JSON null gives a valid pointer, so the
// caller's kind check still sees it.
const json* FieldBinder::take(const char* name) {
    taken_.insert(name);
    auto found = body_.find(name);
    return found == body_.end() ? nullptr : &*found;
}

SceneObject FieldBinder::object(const json& value, const std::string& at) const {
    // An explicit null yields an empty object and so clears the field, whereas an absent key never
    // gets here and keeps the default.
    if (value.is_null()) return {};
    if (!value.is_string()) fail(at, "expected an object id (text) or null");
    std::string id = value.get<std::string>();
    auto node = resolve_(id);
    if (!node) fail(at, "no object with id \"" + id + "\"");
    return SceneObject(node);
}

float FieldBinder::number(const json& value, const std::string& at) const {
    if (!value.is_number()) fail(at, "expected a number");
    double number = value.get<double>();
    // Checked while still a double, because converting a value beyond float's range is undefined:
    // 1e39 is refused, as the largest float is about 3.4e38.
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        fail(at, "number out of range");
    }
    return static_cast<float>(number);
}

void FieldBinder::field(const char* name, SceneObject& value) {
    if (const json* j = take(name)) value = object(*j, name);
}

void FieldBinder::field(const char* name, ObjectList& value) {
    const json* j = take(name);
    if (!j) return;
    if (!j->is_array()) fail(name, "expected an array of object ids");
    // Built aside, so a bad entry throws before the caller's list changes. The error carries the
    // index, as in "name[1]" for the second entry.
    ObjectList list;
    for (size_t i = 0; i < j->size(); ++i) {
        list.push_back(object((*j)[i], std::string(name) + "[" + std::to_string(i) + "]"));
    }
    value = std::move(list);
}

void FieldBinder::field(const char* name, TextLabel& value) {
    const json* j = take(name);
    if (!j) return;
    SceneObject target = object(*j, name);
    // An empty target from a JSON null skips this test and gives a label without an object; only a
    // named object must have the component.
    if (target && !target.find<TextComponent>()) fail(name, "object \"" + target.id() + "\" has no Text");
    value = TextLabel(target);
}

void FieldBinder::field(const char* name, FillImage& value) {
    const json* j = take(name);
    if (!j) return;
    SceneObject target = object(*j, name);
    if (target && !target.find<ImageComponent>()) fail(name, "object \"" + target.id() + "\" has no Image");
    value = FillImage(target);
}

void FieldBinder::field(const char* name, float& value) {
    if (const json* j = take(name)) value = number(*j, name);
}

void FieldBinder::field(const char* name, int32_t& value) {
    const json* j = take(name);
    if (!j) return;
    if (!j->is_number_integer()) fail(name, "expected a whole number");
    // Large positive values are tested as unsigned first. Read as int64_t, 18446744073709551615
    // would wrap to -1 and pass the range test below.
    if (j->is_number_unsigned()) {
        auto big = j->get<uint64_t>();
        if (big > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            fail(name, "number out of range");
        value = static_cast<int32_t>(big);
        return;
    }
    auto wide = j->get<int64_t>();
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
        fail(name, "number out of range");
    }
    value = static_cast<int32_t>(wide);
}

void FieldBinder::field(const char* name, std::optional<int32_t>& value) {
    // Three outcomes: an absent key keeps the current value, null empties it, and a number sets
    // it. Null must be caught here because the int32_t overload would refuse it.
    if (!body_.contains(name)) {
        taken_.insert(name);
        return;
    }
    if (body_.at(name).is_null()) {
        taken_.insert(name);
        value.reset();
        return;
    }
    int32_t number = 0;
    field(name, number);
    value = number;
}

void FieldBinder::field(const char* name, bool& value) {
    const json* j = take(name);
    if (!j) return;
    if (!j->is_boolean()) fail(name, "expected true or false");
    value = j->get<bool>();
}

void FieldBinder::field(const char* name, std::string& value) {
    const json* j = take(name);
    if (!j) return;
    if (!j->is_string()) fail(name, "expected a text");
    value = j->get<std::string>();
}

void FieldBinder::field(const char* name, Vec3& value) {
    const json* j = take(name);
    if (!j) return;
    // The size is tested before the elements are read; an element that is not a number is reported
    // under the field's name, without its index.
    if (!j->is_array() || j->size() != 3) fail(name, "expected [x, y, z]");
    value = {number((*j)[0], name), number((*j)[1], name), number((*j)[2], name)};
}

void FieldBinder::field(const char* name, Vec2& value) {
    const json* j = take(name);
    if (!j) return;
    if (!j->is_array() || j->size() != 2) fail(name, "expected [x, y]");
    value = {number((*j)[0], name), number((*j)[1], name)};
}

void FieldBinder::field(const char* name, Color& value) {
    const json* j = take(name);
    if (!j) return;
    // A value that is not text becomes nullopt, so it shares the error of a text that does not
    // parse.
    std::optional<Color> color = j->is_string() ? parseColor(j->get<std::string>()) : std::nullopt;
    if (!color) fail(name, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    value = *color;
}

void FieldBinder::choice(const char* name, std::string& value, std::initializer_list<const char*> allowed) {
    // Starts from the current value, so with the key absent the default itself must be among the
    // allowed options. The caller's string is written only on a match.
    std::string chosen = value;
    field(name, chosen);
    std::string list;
    for (const char* option : allowed) {
        if (chosen == option) {
            value = chosen;
            return;
        }
        // An empty option can be chosen but is left out of the message's list.
        if (*option) list += std::string(list.empty() ? "" : ", ") + "\"" + option + "\"";
    }
    fail(name, "\"" + chosen + "\" is not one of " + list);
}

void FieldBinder::check(bool ok, const char* what) {
    // The empty field name makes fail() report the place alone, for rules that span several
    // fields.
    if (!ok) fail("", what);
}

}  // namespace mf
