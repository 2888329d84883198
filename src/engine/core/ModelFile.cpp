/*
 * Turns the JSON of a low-poly model into a Model and works out where its groups turn. Text goes
 * through the JSON parser, then part by part through readPart(), which checks each field as it
 * copies it; the first problem ends the parse with a ModelError. Both loadModel() and readModel()
 * end in parseModel(), the latter through a cache shared by its callers. The helpers carry two
 * strings along for messages: `where` names the file and `place` the spot in it, such as
 * parts[2].size.
 */
#include "engine/core/ModelFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/ContentPath.h"
#include "engine/io/InputFile.h"
#include "engine/io/ParseCache.h"

namespace mf {

namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& where, const std::string& place, const std::string& what) {
    throw ModelError(where + ": " + place + ": " + what);
}

Vec3 readVec3(const json& value, const std::string& where, const std::string& place) {
    if (!value.is_array() || value.size() != 3) fail(where, place, "expected an array of 3 numbers");
    for (const auto& v : value) {
        if (!v.is_number()) fail(where, place, "expected an array of 3 numbers");
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

std::string readText(const json& value, const std::string& where, const std::string& place) {
    if (!value.is_string()) fail(where, place, "expected a string");
    return value.get<std::string>();
}

ModelPart readPart(const json& item, const std::string& where, const std::string& place) {
    if (!item.is_object()) fail(where, place, "expected an object");
    ModelPart part;
    // Only these two fields are tracked, since the others keep the defaults of ModelPart when
    // absent.
    bool hasGroup = false, hasShape = false;
    for (const auto& [key, value] : item.items()) {
        std::string at = place + "." + key;
        if (key == "group") {
            part.group = readText(value, where, at);
            // An empty group name counts as a missing one and is refused after the loop.
            hasGroup = !part.group.empty();
        } else if (key == "shape") {
            part.shape = readText(value, where, at);
            if (!isPrimitiveShape(part.shape)) fail(where, at, "unknown shape '" + excerpt(part.shape) + "'");
            hasShape = true;
        } else if (key == "size") {
            part.size = readVec3(value, where, at);
        } else if (key == "position") {
            part.position = readVec3(value, where, at);
        } else if (key == "rotation") {
            part.rotation = readVec3(value, where, at);
        } else if (key == "color") {
            // The colour parser knows nothing of files, so its error is caught here and thrown
            // again with the file and the field in front.
            try {
                part.color = parseHexColor(readText(value, where, at));
            } catch (const std::invalid_argument& e) {
                fail(where, at, e.what());
            }
        } else {
            fail(where, at, "unknown field");
        }
    }
    if (!hasGroup) fail(where, place, "a part needs a group name");
    if (!hasShape) fail(where, place, "a part needs a shape");
    return part;
}

}  // namespace

bool isPrimitiveShape(const std::string& shape) {
    return shape == "box" || shape == "sphere" || shape == "cylinder" || shape == "cone" ||
           shape == "capsule";
}

Color parseHexColor(const std::string& text) {
    // The length is tested before the first character, so an empty text is refused without being
    // indexed.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw std::invalid_argument("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + excerpt(text) +
                                    "\"");
    // Reads the two hex digits starting at `at`, in either case. In "#FF8000" the pairs give
    // 15*16+15 = 255, 8*16+0 = 128 and 0; with no fourth pair the alpha is 255.
    auto byte = [&](size_t at) {
        int value = 0;
        for (size_t i = at; i < at + 2; ++i) {
            char c = text[i];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) throw std::invalid_argument("bad hex digit in colour \"" + excerpt(text) + "\"");
            value = value * 16 + digit;
        }
        return static_cast<uint8_t>(value);
    };
    return {byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : uint8_t{255}};
}

Model parseModel(const std::string& jsonText, const std::string& where) {
    json root;
    try {
        root = InputFile::parseJson(jsonText, where);
    } catch (const InputFileError& e) {
        throw ModelError(e.what());
    }
    if (!root.is_object()) fail(where, "top level", "expected an object");
    Model model;
    for (const auto& [key, value] : root.items()) {
        if (key != "parts") fail(where, key, "unknown field");
        if (!value.is_array() || value.empty()) fail(where, "parts", "expected a non-empty array of parts");
        for (size_t i = 0; i < value.size(); ++i) {
            model.parts.push_back(readPart(value[i], where, "parts[" + std::to_string(i) + "]"));
        }
    }
    // An empty array is refused in the loop, so this is reached without parts only when the object
    // has no "parts" field at all.
    if (model.parts.empty()) fail(where, "top level", "a model needs \"parts\"");
    return model;
}

Model loadModel(const std::filesystem::path& file) {
    try {
        // A malformed text already leaves parseModel() as a ModelError; the catch below turns a
        // failed read into one too, so callers handle a single type.
        return parseModel(InputFile::read(file), file.string());
    } catch (const InputFileError& e) {
        throw ModelError(e.what());
    }
}

std::shared_ptr<const Model> readModel(const std::filesystem::path& contentDir, const std::string& name) {
    // The name is checked before it becomes part of a path.
    if (!ContentPath::plainName(name))
        throw ModelError("model name '" + excerpt(name) + "' is not a plain file name");
    // Static, so the parsed models are shared between calls and last until the program ends. The
    // returned model is const because other callers may hold the same one.
    static ParseCache<Model> parsed;
    const std::filesystem::path file = contentDir / "models" / (name + ".json");
    try {
        return parsed.get(file, InputFile::read(file),
                          [&](const std::string& text) { return parseModel(text, file.string()); });
    } catch (const InputFileError& e) {
        throw ModelError(e.what());
    }
}

namespace {

struct Box {
    Vec3 low;
    Vec3 high;
};

// The smallest axis-aligned box around the group's parts, or nothing when no part has that group.
// Each part counts as its size centred on its position; its rotation is ignored, so a turned part
// may reach outside the box.
std::optional<Box> groupBox(const Model& model, const std::string& group) {
    std::optional<Box> box;
    for (const ModelPart& part : model.parts) {
        if (part.group != group) continue;
        Vec3 half = part.size * 0.5f;
        Vec3 a = part.position - half, b = part.position + half;
        // The first part sets the box as it is; starting from a zero box would wrongly pull the
        // origin into it.
        if (!box) {
            box = Box{a, b};
            continue;
        }
        box->low = {std::min(box->low.x, a.x), std::min(box->low.y, a.y), std::min(box->low.z, a.z)};
        box->high = {std::max(box->high.x, b.x), std::max(box->high.y, b.y), std::max(box->high.z, b.z)};
    }
    return box;
}

}  // namespace

// Clamping the body's centre to the group's box, axis by axis, gives the nearest point of that
// box. With a body centre of (0, 1, 0) and a leg box from (0.5, 0, 1) to (0.9, 0.8, 1.4), the
// joint is (0.5, 0.8, 1). For the body itself the centre already lies inside, so it comes back
// unchanged. A model without a body uses the origin as the centre.
Vec3 jointOf(const Model& model, const std::string& group) {
    std::optional<Box> body = groupBox(model, "body");
    Vec3 centre = body ? (body->low + body->high) * 0.5f : Vec3{};
    std::optional<Box> box = groupBox(model, group);
    if (!box) return {};
    return {std::clamp(centre.x, box->low.x, box->high.x), std::clamp(centre.y, box->low.y, box->high.y),
            std::clamp(centre.z, box->low.z, box->high.z)};
}

}  // namespace mf
