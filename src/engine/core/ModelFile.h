#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Vec3.h"

namespace mf {

// A broken model file: the message names the file and the place in it.
class ModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One part of a low-poly model: a primitive shape posed in the model's frame. Parts of one
// group (body, jaw, tail, legFL, ...) move together when the model's animator poses the group.
struct ModelPart {
    std::string group;
    std::string shape;
    Vec3 size{1, 1, 1};
    Vec3 position;
    Vec3 rotation;  // Euler degrees, z then x then y
    Color color;
};

struct Model {
    std::vector<ModelPart> parts;
};

// content/models/<name>.json: { "parts": [ { "group": "body", "shape": "box", "size": [x,y,z],
// "position": [x,y,z], "rotation": [x,y,z], "color": "#RRGGBB" }, ... ] }. Only "group" and
// "shape" are required. `where` names the file in errors.
Model parseModel(const std::string& jsonText, const std::string& where);
Model loadModel(const std::filesystem::path& file);
// <contentDir>/models/<name>.json; a name that is not a plain file name is refused too. The file
// is read each time but parsed again only when its text changed: every level names the same
// few models many times over.
std::shared_ptr<const Model> readModel(const std::filesystem::path& contentDir, const std::string& name);

// The shapes a part (or a plain mesh) may take: box, sphere, cylinder, cone, capsule.
bool isPrimitiveShape(const std::string& shape);

// Where a group turns when it is posed: the point of the group's box nearest the centre of
// the "body" group's box (a leg's hip, a jaw's hinge, the tail's root); the body turns
// about its own centre. The origin for a group the model lacks.
Vec3 jointOf(const Model& model, const std::string& group);

// "#RRGGBB" or "#RRGGBBAA"; throws std::invalid_argument otherwise.
Color parseHexColor(const std::string& text);

}  // namespace mf
