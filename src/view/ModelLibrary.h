#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ModelFile.h"

namespace mf {

// One group of a model's parts (body, jaw, a leg): drawn as one mesh that its model's
// animator turns about the joint.
struct ModelGroup {
    std::string model;
    std::string name;
    Vec3 joint;
    std::vector<ModelPart> parts;
};

// The model files of a content folder, each read once on first use. The groups it hands
// out keep their address for the library's life, so a renderer can key its meshes on them.
class ModelLibrary {
public:
    explicit ModelLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The groups of `name`, in the order their first part appears; throws ModelError when
    // the file cannot be read.
    const std::vector<ModelGroup>& groups(const std::string& name);

private:
    std::filesystem::path folder_;
    std::map<std::string, std::vector<ModelGroup>> groups_;
};

}  // namespace mf
