/*
 * Looks up the text and vector fields copied at construction, returning the caller's fallback for
 * a name the component did not list.
 */
#include "engine/physics/ComponentFields.h"

namespace mf {

std::string ComponentFields::text(const std::string& name, const std::string& fallback) const {
    auto found = texts_.find(name);
    return found == texts_.end() ? fallback : found->second;
}

Vec3 ComponentFields::vector(const std::string& name, Vec3 fallback) const {
    auto found = vectors_.find(name);
    return found == vectors_.end() ? fallback : found->second;
}

}  // namespace mf
