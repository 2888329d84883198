#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Vec3.h"

namespace mf {

// Reads <contentDir>/animators/<name>.json. Throws GameError for a name that is not a plain
// file name, or naming the file (and the place in it) for one that cannot be read. The parse
// is shared: a file read again unchanged hands back the same one.
std::shared_ptr<const nlohmann::json> readAnimatorFile(const std::filesystem::path& contentDir,
                                                       const std::string& name);

}  // namespace mf

namespace mf {

// Helpers for reading animator files strictly: anything unexpected is an error that names
// the file and the place in it.
void onlyKeys(const nlohmann::json& object, std::initializer_list<const char*> allowed,
              const std::string& where);
float readFloat(const nlohmann::json& object, const char* key, float fallback, const std::string& where);
Vec3 readVec3(const nlohmann::json& object, const char* key, const std::string& where);

}  // namespace mf
