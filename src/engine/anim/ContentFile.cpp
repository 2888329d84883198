/*
 * Finds an animator file by its plain name, parses it through a cache, and supplies the field
 * readers with which its JSON is taken apart. The readers share no state: the caller passes
 * `where`, the place reached so far, and they build their error texts on it. Failures leave as
 * GameError, whether the name, the file or a single field is at fault.
 */
#include "engine/anim/ContentFile.h"

#include "engine/core/ContentPath.h"
#include "engine/io/InputFile.h"
#include "engine/io/ParseCache.h"
#include "platform/Errors.h"

namespace mf {

std::shared_ptr<const nlohmann::json> readAnimatorFile(const std::filesystem::path& contentDir,
                                                       const std::string& name) {
    if (!ContentPath::plainName(name))
        throw GameError("animator name '" + excerpt(name) + "' is not a plain file name");
    // Every prey of a kind loads the same animator: its parse is kept for the run.
    static ParseCache<nlohmann::json> parsed;
    std::filesystem::path file = contentDir / "animators" / (name + ".json");
    try {
        // The text is read on each call, even for a file parsed before; the cache gets path and
        // text, plus the parser to run when it needs one.
        return parsed.get(file, InputFile::read(file),
                          [&](const std::string& text) { return InputFile::parseJson(text, file.string()); });
    } catch (const InputFileError& failure) {
        throw GameError(failure.what());
    }
}

}  // namespace mf

namespace mf {

void onlyKeys(const nlohmann::json& object, std::initializer_list<const char*> allowed,
              const std::string& where) {
    if (!object.is_object()) throw GameError(where + ": expected an object");
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        // `key` is a std::string, so this compares the text and not the pointers.
        for (const char* name : allowed) known = known || key == name;
        if (!known) throw GameError(where + ": unknown field \"" + key + "\"");
    }
}

float readFloat(const nlohmann::json& object, const char* key, float fallback, const std::string& where) {
    auto found = object.find(key);
    // Just a missing key takes the fallback: one that is present with null or a string goes on to
    // the error below.
    if (found == object.end()) return fallback;
    if (!found->is_number()) throw GameError(where + "." + key + ": expected a number");
    return found->get<float>();
}

Vec3 readVec3(const nlohmann::json& object, const char* key, const std::string& where) {
    // A missing vector reads as Vec3{}, which parseChannel in Rig.cpp relies on to notice a
    // channel that moves nothing.
    auto found = object.find(key);
    if (found == object.end()) return {};
    if (!found->is_array() || found->size() != 3 || !(*found)[0].is_number() || !(*found)[1].is_number() ||
        !(*found)[2].is_number()) {
        throw GameError(where + "." + key + ": expected [x, y, z]");
    }
    return {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>()};
}

}  // namespace mf
