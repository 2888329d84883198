/*
 * Turns scene JSON into a Scene in two phases. Builder first walks the objects array, following
 * includes and prefabs, creating nodes and components and queueing a Binding for each component.
 * Fields are bound only when the whole tree stands, so a field may name an object written later in
 * the file. SceneBuild hands this out step by step, load() runs it to the end, and parse() does
 * the same for text in memory. A lazy include leaves a LazyObject on its node, which runs a second
 * Builder on demand.
 */
#include "SceneFile.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "ContentPath.h"
#include "FieldBinder.h"
#include "Registry.h"
#include "Scene.h"
#include "SceneError.h"
#include "engine/io/InputFile.h"
#include "engine/io/ParseCache.h"

namespace mf {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The deepest level entry() accepts: 64 passes and 65 fails. Includes and prefabs count as levels
// too, so the recursion is bounded whatever mix of them a file uses.
constexpr int kMaxDepth = 64;

// Builds the place shown in error messages: "objects[2]" and "components" give
// "objects[2].components", a part starting with "[" is attached without a dot, and an empty place
// returns the part alone.
std::string join(const std::string& place, const std::string& part) {
    if (place.empty()) return part;
    if (!part.empty() && part[0] == '[') return place + part;
    return place + "." + part;
}

// Ids inside one prefab instance: "<instance>.<local>", its root being "<instance>".
struct PrefabScope {
    std::string instanceId;
    std::string rootLocalId;
};

using Outside = std::unordered_map<std::string, std::weak_ptr<SceneNode>>;

// Scene files, their parts and prefabs, parsed once for the run; a level file is read once per
// attempt and is not kept, which keeps the memory held to the files every level shares.
ParseCache<json>& keptDocuments() {
    static ParseCache<json> documents;
    return documents;
}

// The text is read on every call, even for a kept document, because the cache is handed the text
// along with the path. Without `keep` the returned pointer is the only owner of the result. An
// InputFileError is left to the callers, which turn it into a SceneError.
std::shared_ptr<const json> parseFile(const fs::path& path, const std::string& label, bool keep) {
    auto parse = [&](const std::string& text) { return InputFile::parseJson(text, label); };
    std::string text = InputFile::read(path);
    if (keep) return keptDocuments().get(path, std::move(text), parse);
    return std::make_shared<const json>(parse(text));
}

// An id as a component's field names it: its prefab instances' own objects first, then the
// scene's, then the objects kept across scenes.
std::shared_ptr<SceneNode> resolveId(const Scene& scene, const Outside& outside, const std::string& id,
                                     const std::vector<PrefabScope>& scopes) {
    // Scopes run from the innermost prefab outwards. With an instance "door1" whose root is
    // locally "door", the id "door" becomes "door1" and "handle" becomes "door1.handle". The first
    // hit wins, so an object of the prefab hides a scene object of the same name.
    for (const PrefabScope& scope : scopes) {
        std::string local = id == scope.rootLocalId ? scope.instanceId : scope.instanceId + "." + id;
        if (auto node = scene.find(local)) return node;
    }
    if (auto node = scene.find(id)) return node;
    auto kept = outside.find(id);
    if (kept != outside.end()) return kept->second.lock();
    return nullptr;
}

// A component and where its fields are written.
struct Binding {
    std::shared_ptr<Component> component;
    // Not owned: points into a parsed document that must stay alive until the fields are bound.
    const json* body;
    std::string file;
    std::string place;
    std::vector<PrefabScope> scopes;
};

// describe() drives the binder, and finish() must follow it, once the component has gone through
// its fields. The lookup holds references to the arguments, so the binder is used only within this
// call.
void bindFields(const Binding& binding, const Scene& scene, const Outside& outside,
                const fs::path& contentDir) {
    FieldBinder binder(
        *binding.body, binding.file, binding.place,
        [&](const std::string& id) { return resolveId(scene, outside, id, binding.scopes); }, contentDir);
    binding.component->describe(binder);
    binder.finish();
}

class LazyObject;

// Builds one scene, or the held-back parts of one object, from parsed JSON. Call begin() once and
// then step() until it returns false; fillLazy() is the other way in and skips begin(). Both
// constructor arguments are kept as references and must outlive the builder.
class Builder {
public:
    Builder(const SceneFile::Inputs& inputs, Scene& scene) : inputs_(inputs), scene_(scene) {}

    // Checks the document and its scene-wide keys; the objects follow in step().
    void begin(const json& doc, const std::string& file, const std::string& expectedName) {
        // The scene file itself counts as open for the whole build, so a part that includes it is
        // caught as a cycle. Parsed text comes without an expected name and its label need not be
        // a path, so nothing is pushed for it.
        if (!expectedName.empty()) open_.push_back(canonicalOf(file));
        if (!doc.is_object()) fail(file, "", "a scene file holds a JSON object");
        for (const auto& [key, value] : doc.items()) {
            if (key != "scene" && key != "gravity" && key != "raysHitTriggers" && key != "objects") {
                fail(file, key, "unknown key");
            }
        }
        if (doc.contains("scene")) {
            if (!doc["scene"].is_string()) fail(file, "scene", "expected a text");
            if (!expectedName.empty() && doc["scene"].get<std::string>() != expectedName) {
                fail(file, "scene",
                     "names \"" + doc["scene"].get<std::string>() + "\" but the file is scene \"" +
                         expectedName + "\"");
            }
        }
        if (doc.contains("gravity")) scene_.physics().setGravity(vec3(doc["gravity"], file, "gravity"));
        if (doc.contains("raysHitTriggers")) {
            if (!doc["raysHitTriggers"].is_boolean()) fail(file, "raysHitTriggers", "expected true or false");
            scene_.physics().setRaysHitTriggers(doc["raysHitTriggers"].get<bool>());
        }
        if (doc.contains("objects")) {
            // Only a pointer is kept, so the document must stay alive and in place until the last
            // step.
            objects_ = &doc["objects"];
            if (!objects_->is_array()) fail(file, "objects", "expected an array of objects");
        }
        file_ = file;
    }

    // One piece of the build: the next entry of the objects array with all it holds, or the
    // next few components' fields once every object is there. False when nothing is left.
    bool step() {
        if (objects_ && nextEntry_ < objects_->size()) {
            size_t i = nextEntry_++;
            entry((*objects_)[i], file_, "objects[" + std::to_string(i) + "]", nullptr, {}, 0);
            return true;
        }
        // Reached only after the last entry has been built. For example, 3 entries with 70
        // components take 3 entry steps and then bind 32, 32 and 6, and the last of these returns
        // false. A scene with no objects returns false on its first step.
        size_t end = std::min(bindings_.size(), nextBinding_ + kBindingsPerStep);
        for (; nextBinding_ < end; ++nextBinding_) bind(bindings_[nextBinding_]);
        return nextBinding_ < bindings_.size();
    }

    void sceneDocument(const json& doc, const std::string& file, const std::string& expectedName) {
        begin(doc, file, expectedName);
        while (step()) {
        }
    }

private:
    static fs::path canonicalOf(const fs::path& path) {
        std::error_code error;
        fs::path resolved = ContentPath::canonical(path, error);
        if (error) throw fs::filesystem_error("cannot resolve", path, error);
        return resolved;
    }

    [[noreturn]] static void fail(const std::string& file, const std::string& place,
                                  const std::string& what) {
        throw SceneError(file + ": " + (place.empty() ? "" : place + ": ") + what);
    }

    static Vec3 vec3(const json& j, const std::string& file, const std::string& place) {
        if (!j.is_array() || j.size() != 3) fail(file, place, "expected [x, y, z]");
        Vec3 v;
        float* parts[3] = {&v.x, &v.y, &v.z};
        for (size_t i = 0; i < 3; ++i) {
            if (!j[i].is_number()) fail(file, place, "expected [x, y, z]");
            *parts[i] = j[i].get<float>();
        }
        return v;
    }

    static std::string text(const json& j, const std::string& key, const std::string& file,
                            const std::string& place) {
        if (!j[key].is_string()) fail(file, join(place, key), "expected a text");
        return j[key].get<std::string>();
    }

    // Each file is read once per load, however many instances name it; `keep` as parseFile.
    const json& readFile(const fs::path& path, const std::string& label, bool keep) {
        // read_ also owns what it hands out: the returned reference, and the Binding bodies that
        // point into the document, stay valid for the builder's life, even when the run-wide cache
        // does not keep the document.
        auto known = read_.find(path);
        if (known != read_.end()) return *known->second;
        std::shared_ptr<const json> doc;
        try {
            doc = parseFile(path, label, keep);
        } catch (const InputFileError& error) {
            throw SceneError(error.what());
        }
        read_.emplace(path, doc);
        return *doc;
    }

    // A file named by an include or prefab, checked against the content folder and cycles.
    fs::path contentFile(const std::string& relative, const std::string& file, const std::string& place) {
        std::string why;
        auto path = ContentPath::resolve(inputs_.contentDir, relative, why);
        if (!path) fail(file, place, why);
        std::error_code error;
        fs::path canonical = ContentPath::canonical(*path, error);
        // open_ lists the files being expanded, outermost first, as canonical paths so that two
        // spellings of one file match. If Main.json includes part.json and that includes
        // Main.json, the message reads "Main.json -> part.json -> Main.json". Using one file twice
        // side by side is allowed, since it leaves the list after each use.
        for (const auto& open : open_) {
            if (open == canonical) {
                std::string chain;
                for (const auto& step : open_) chain += step.filename().string() + " -> ";
                fail(file, place, "include cycle: " + chain + canonical.filename().string());
            }
        }
        if (!fs::is_regular_file(*path, error))
            fail(file, place, "no file \"" + relative + "\" in the content folder");
        return *path;
    }

    // One element of an objects or children array: an object, an include or a prefab.
    void entry(const json& j, const std::string& file, const std::string& place, SceneNode* parent,
               const std::vector<PrefabScope>& scopes, int depth) {
        if (depth > kMaxDepth) fail(file, place, "objects nested too deeply");
        if (!j.is_object()) fail(file, place, "expected an object");
        if (j.contains("include")) {
            include(j, file, place, parent, scopes, depth);
        } else if (j.contains("prefab")) {
            prefab(j, file, place, parent, scopes, depth);
        } else {
            object(j, file, place, parent, scopes, depth, nullptr);
        }
    }

    void include(const json& j, const std::string& file, const std::string& place, SceneNode* parent,
                 const std::vector<PrefabScope>& scopes, int depth) {
        for (const auto& [key, value] : j.items()) {
            if (key != "include" && key != "lazy")
                fail(file, place, "an include takes no other keys but \"lazy\"");
        }
        std::string relative = text(j, "include", file, place);
        // Scene parts live under scenes/; a path is read from the content folder first, then there.
        std::error_code error;
        std::string why;
        auto direct = ContentPath::resolve(inputs_.contentDir, relative, why);
        // A file directly in the content folder wins when both exist. contentFile() resolves the
        // chosen path again, so the scenes/ form goes through the same folder and cycle checks,
        // and a name that did not resolve gets its error there.
        bool inScenes = direct && !fs::is_regular_file(*direct, error) &&
                        fs::is_regular_file(inputs_.contentDir / "scenes" / relative, error);
        fs::path path = contentFile(inScenes ? "scenes/" + relative : relative, file, join(place, "include"));
        std::string label = path.string();
        // Decided before the file is read, so mistakes inside a lazy file surface only when its
        // parts are built.
        if (j.contains("lazy")) {
            lazyObject(j, path, file, place, parent, scopes);
            return;
        }
        const json& doc = readFile(path, label, true);
        open_.push_back(canonicalOf(path));
        if (doc.is_array()) {
            for (size_t i = 0; i < doc.size(); ++i) {
                entry(doc[i], label, "[" + std::to_string(i) + "]", parent, scopes, depth + 1);
            }
        } else {
            entry(doc, label, "", parent, scopes, depth + 1);
        }
        open_.pop_back();
    }

    // An include whose one object, named by "lazy", starts switched off: for now only that
    // object, without its components and children, which are read from the file and built
    // the first time it is switched on or anything looks at its components.
    void lazyObject(const json& j, const fs::path& path, const std::string& file, const std::string& place,
                    SceneNode* parent, const std::vector<PrefabScope>& scopes);

public:
    // The components and children of `node`, the object a lazy include holds, and their fields.
    void fillLazy(SceneNode& node, const fs::path& path) {
        std::string label = path.string();
        const json& doc = readFile(path, label, false);
        open_.push_back(canonicalOf(path));
        if (!doc.is_object() || doc.contains("include") || doc.contains("prefab"))
            fail(label, "", "a lazy include holds one object");
        for (const auto& [key, value] : doc.items()) {
            if (key != "id" && key != "active" && key != "components" && key != "children")
                fail(label, key,
                     "the object of a lazy include takes only an id, \"active\": false, components and "
                     "children");
        }
        // The node was registered under the id given by the include, and other objects may already
        // refer to it, so the file has to agree.
        if (!doc.contains("id") || !doc["id"].is_string() || doc["id"].get<std::string>() != node.id())
            fail(label, "id", "the include names this object \"" + node.id() + "\"");
        // The JSON value is compared with false directly, so a missing key, true or a text all
        // fail.
        if (!doc.contains("active") || doc["active"] != false)
            fail(label, "active", "a lazy include's object starts with \"active\": false");
        parts(doc, label, "", node, {}, 1);
        open_.pop_back();
        // This builder has no objects array, so the steps only bind what parts() has queued, and
        // the object is complete on return.
        while (step()) {
        }
    }

private:
    struct Override {
        const json* ref;
        std::string file;
        std::string place;
    };

    void prefab(const json& j, const std::string& file, const std::string& place, SceneNode* parent,
                const std::vector<PrefabScope>& scopes, int depth) {
        // An instance may change the id, tag, active flag and pose; components and children come
        // from the prefab file alone.
        for (const auto& [key, value] : j.items()) {
            if (key != "prefab" && key != "id" && key != "tag" && key != "active" && key != "position" &&
                key != "rotation") {
                fail(file, join(place, key), "unknown key for a prefab instance");
            }
        }
        std::string name = text(j, "prefab", file, place);
        fs::path path = contentFile("prefabs/" + name + ".json", file, join(place, "prefab"));
        std::string label = path.string();
        const json& doc = readFile(path, label, true);
        if (!doc.is_object() || doc.contains("include") || doc.contains("prefab")) {
            fail(label, "", "a prefab file holds one object");
        }
        open_.push_back(canonicalOf(path));
        Override over{&j, file, place};
        object(doc, label, "", parent, scopes, depth + 1, &over);
        open_.pop_back();
    }

    // Must run before the new node joins its parent, as the number is the count of siblings
    // already there. The third child of "hud" gets "hud/2", and the first root gets "/0".
    std::string autoId(SceneNode* parent) const {
        size_t index = parent ? parent->children().size() : scene_.roots().size();
        return (parent ? parent->id() : std::string()) + "/" + std::to_string(index);
    }

    // Creates one node from its JSON, then its components and children through parts(). `over`
    // holds the prefab instance whose keys go before those of the prefab's own object, and is null
    // for a plain object. `scopes` is taken by value because an instance adds a scope for what
    // lies below it, which its siblings must not see.
    void object(const json& j, const std::string& file, const std::string& place, SceneNode* parent,
                std::vector<PrefabScope> scopes, int depth, const Override* over) {
        for (const auto& [key, value] : j.items()) {
            if (key != "id" && key != "tag" && key != "active" && key != "position" && key != "rotation" &&
                key != "components" && key != "children") {
                fail(file, join(place, key), "unknown key");
            }
        }
        // Where each pose key comes from: the instance's own keys win over the prefab's.
        auto from = [&](const char* key) -> std::pair<const json*, std::pair<std::string, std::string>> {
            // Each value travels with the file and place it came from, so that an error points at
            // the instance when the instance set the key, and at the prefab otherwise.
            if (over && over->ref->contains(key))
                return {&(*over->ref)[key], {over->file, join(over->place, key)}};
            if (j.contains(key)) return {&j[key], {file, join(place, key)}};
            return {nullptr, {}};
        };

        std::string localId;
        if (j.contains("id")) localId = text(j, "id", file, place);
        std::string id;
        if (over) {
            if (over->ref->contains("id")) {
                id = text(*over->ref, "id", over->file, over->place);
            } else {
                id = autoId(parent);
            }
            // The innermost scope goes first: resolveId() searches in this order, and objects
            // below take their id prefix from front(). An instance "door1" gives its child
            // "handle" the id "door1.handle".
            scopes.insert(scopes.begin(), PrefabScope{id, localId});
        } else if (!localId.empty()) {
            id = scopes.empty() ? localId : scopes.front().instanceId + "." + localId;
        } else {
            id = autoId(parent);
        }
        if (j.contains("id") && localId.empty()) fail(file, join(place, "id"), "an id may not be empty");

        std::string tag;
        if (auto [value, at] = from("tag"); value) {
            if (!value->is_string()) fail(at.first, at.second, "expected a text");
            tag = value->get<std::string>();
        }
        bool active = true;
        if (auto [value, at] = from("active"); value) {
            if (!value->is_boolean()) fail(at.first, at.second, "expected true or false");
            active = value->get<bool>();
        }
        auto node = std::make_shared<SceneNode>(id, tag, active, &scene_);
        if (auto [value, at] = from("position"); value)
            node->setLocalPosition(vec3(*value, at.first, at.second));
        if (auto [value, at] = from("rotation"); value)
            node->setLocalEulerAngles(vec3(*value, at.first, at.second));

        const std::string idPlace =
            over && over->ref->contains("id") ? join(over->place, "id") : join(place, "id");
        if (!scene_.registerId(node)) fail(over ? over->file : file, idPlace, "duplicate id \"" + id + "\"");
        // Kept objects are looked up apart from the scene's own ids, so they need their own check;
        // otherwise resolveId() would let the new object hide the kept one.
        if (inputs_.outside.count(id)) {
            fail(over ? over->file : file, idPlace,
                 "id \"" + id + "\" is taken by an object kept across scenes");
        }
        if (parent) {
            parent->addChild(node);
        } else {
            scene_.addRoot(node);
        }
        parts(j, file, place, *node, scopes, depth);
    }

    // An object's components and children.
    void parts(const json& j, const std::string& file, const std::string& place, SceneNode& node,
               const std::vector<PrefabScope>& scopes, int depth) {
        if (j.contains("components")) {
            const json& components = j["components"];
            std::string at = join(place, "components");
            if (!components.is_array()) fail(file, at, "expected an array of components");
            for (size_t i = 0; i < components.size(); ++i) {
                const json& body = components[i];
                std::string cplace = at + "[" + std::to_string(i) + "]";
                if (!body.is_object() || !body.contains("type") || !body["type"].is_string()) {
                    fail(file, cplace, "a component is an object with a \"type\" text");
                }
                std::string type = body["type"].get<std::string>();
                auto component = inputs_.registry.make(type);
                if (!component) fail(file, cplace, "unknown component type \"" + type + "\"");
                node.addComponent(component);
                // The scopes are copied because the caller's list is gone by the time the fields
                // are bound.
                bindings_.push_back({component, &body, file, cplace + " (" + type + ")", scopes});
            }
        }
        if (j.contains("children")) {
            const json& children = j["children"];
            std::string at = join(place, "children");
            if (!children.is_array()) fail(file, at, "expected an array of objects");
            for (size_t i = 0; i < children.size(); ++i) {
                entry(children[i], file, at + "[" + std::to_string(i) + "]", &node, scopes, depth + 1);
            }
        }
    }

    void bind(const Binding& binding) const {
        bindFields(binding, scene_, inputs_.outside, inputs_.contentDir);
    }

    static constexpr size_t kBindingsPerStep = 32;

    const SceneFile::Inputs& inputs_;
    Scene& scene_;
    std::map<fs::path, std::shared_ptr<const json>> read_;
    std::vector<fs::path> open_;
    std::vector<Binding> bindings_;
    const json* objects_ = nullptr;
    std::string file_;
    size_t nextEntry_ = 0;
    size_t nextBinding_ = 0;
};

// What a lazy include holds back, built on the first look: see Builder::lazyObject.
class LazyObject final : public PendingParts {
public:
    LazyObject(const SceneFile::Inputs& inputs, Scene& scene, const std::shared_ptr<SceneNode>& node,
               fs::path path)
        : inputs_(inputs), scene_(scene), node_(node), path_(std::move(path)) {}

    void complete() override {
        auto node = node_.lock();
        // Told on every call while the node lives, ahead of the checks below, so it also happens
        // when no build follows.
        if (node) node->partsArrived();
        if (done_ || abandoned_ || !node || node->destroyed()) return;
        // Set before the build, since building adds components to this same node and could lead
        // back here; a nested call then stops at the check above. A failed build is not tried
        // again either.
        done_ = true;
        try {
            Builder(inputs_, scene_).fillLazy(*node, path_);
        } catch (...) {
            // The exception is kept away from the code that merely looked at the components and is
            // handed to the scene instead.
            scene_.noteLateFault(std::current_exception());
        }
    }
    void abandon() override { abandoned_ = true; }

private:
    // A copy, because the load's own inputs may be gone when the build happens. The registry,
    // services and lifecycle inside are still references and must live on.
    SceneFile::Inputs inputs_;
    Scene& scene_;
    // Weak because the node is given a share in these parts, and a strong pointer back could keep
    // both alive for good.
    std::weak_ptr<SceneNode> node_;
    fs::path path_;
    bool done_ = false;
    bool abandoned_ = false;
};

void Builder::lazyObject(const json& j, const fs::path& path, const std::string& file,
                         const std::string& place, SceneNode* parent,
                         const std::vector<PrefabScope>& scopes) {
    const std::string at = join(place, "lazy");
    std::string id = text(j, "lazy", file, place);
    if (id.empty()) fail(file, at, "an id may not be empty");
    // fillLazy() builds with no prefab scopes, so ids local to a prefab instance could not be
    // resolved there.
    if (!scopes.empty()) fail(file, at, "a prefab cannot hold a lazy include");
    auto node = std::make_shared<SceneNode>(id, std::string(), false, &scene_);
    if (!scene_.registerId(node)) fail(file, at, "duplicate id \"" + id + "\"");
    if (inputs_.outside.count(id))
        fail(file, at, "id \"" + id + "\" is taken by an object kept across scenes");
    if (parent) {
        parent->addChild(node);
    } else {
        scene_.addRoot(node);
    }
    auto rest = std::make_shared<LazyObject>(inputs_, scene_, node, path);
    node->awaitParts(rest);
    scene_.keepParts(std::move(rest));
}

std::shared_ptr<const json> readSceneFile(const std::string& name, const fs::path& path) {
    if (!ContentPath::plainName(name)) throw SceneError("\"" + name + "\" is not a scene name");
    try {
        return parseFile(path, path.string(), true);
    } catch (const InputFileError& error) {
        throw SceneError(error.what());
    }
}

}  // namespace

fs::path SceneFile::scenePath(const fs::path& contentDir, const std::string& name) {
    return contentDir / "scenes" / (name + ".json");
}

std::unique_ptr<Scene> SceneFile::load(const std::string& name, const Inputs& inputs) {
    SceneBuild build(name, inputs);
    while (build.step()) {
    }
    return build.take();
}

// Member order matters: the builder refers to the inputs, the document and the scene, so these are
// made before it and destroyed after it. In the initialisers `inputs` is the member copy and not
// the caller's object, which need not outlive the constructor.
struct SceneBuild::State {
    SceneFile::Inputs inputs;
    std::shared_ptr<const json> doc;
    std::unique_ptr<Scene> scene;
    Builder builder;

    State(const std::string& name, const SceneFile::Inputs& given)
        : inputs(given),
          doc(readSceneFile(name, SceneFile::scenePath(given.contentDir, name))),
          scene(std::make_unique<Scene>(name, inputs.services, inputs.lifecycle)),
          builder(inputs, *scene) {
        builder.begin(*doc, SceneFile::scenePath(inputs.contentDir, name).string(), name);
    }
};

SceneBuild::SceneBuild(const std::string& name, const SceneFile::Inputs& inputs)
    : state_(std::make_unique<State>(name, inputs)) {}

// Defined here because destroying the unique_ptr needs the full State, which the header only
// declares.
SceneBuild::~SceneBuild() = default;

bool SceneBuild::step() {
    if (!state_->scene) throw std::logic_error("the scene was already taken");
    done_ = !state_->builder.step();
    return !done_;
}

std::unique_ptr<Scene> SceneBuild::take() {
    // done_ stays true after the scene is handed over, so the second check is what refuses a
    // repeated take().
    if (!done_ || !state_->scene) throw std::logic_error("the scene is not built yet");
    return std::move(state_->scene);
}

std::unique_ptr<Scene> SceneFile::parse(const std::string& text, const std::string& label,
                                        const Inputs& inputs) {
    json doc;
    try {
        doc = InputFile::parseJson(text, label);
    } catch (const InputFileError& error) {
        throw SceneError(error.what());
    }
    // Used when "scene" is missing or not a text; begin() still rejects the second case.
    std::string name = "Fixture";
    if (doc.is_object() && doc.contains("scene") && doc["scene"].is_string())
        name = doc["scene"].get<std::string>();
    auto scene = std::make_unique<Scene>(name, inputs.services, inputs.lifecycle);
    // The empty expected name turns off the name comparison, as there is no file name to compare
    // with. `doc` outlives the builder, which finishes its bindings within this statement.
    Builder(inputs, *scene).sceneDocument(doc, label, "");
    return scene;
}

}  // namespace mf
