/*
 * Sorts a model's parts into named groups the first time it is asked for and caches them by model
 * name, so later calls skip the file.
 */
#include "view/ModelLibrary.h"

#include <algorithm>

namespace mf {

const std::vector<ModelGroup>& ModelLibrary::groups(const std::string& name) {
    auto found = groups_.find(name);
    if (found != groups_.end()) return found->second;
    const Model model = loadModel(folder_ / (name + ".json"));
    std::vector<ModelGroup> groups;
    for (const ModelPart& part : model.parts) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const ModelGroup& g) { return g.name == part.group; });
        if (group == groups.end()) {
            groups.push_back({name, part.group, jointOf(model, part.group), {}});
            // The push may have moved the vector's storage, so the iterator is taken afresh.
            group = groups.end() - 1;
        }
        group->parts.push_back(part);
    }
    return groups_.emplace(name, std::move(groups)).first->second;
}

}  // namespace mf
