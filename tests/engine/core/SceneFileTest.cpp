// Scene files: what they may say, and how precisely they are refused otherwise.
#include <gtest/gtest.h>

#include <algorithm>

#include "CaseName.h"
#include "LocalEngine.h"
#include "engine/core/InputButton.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Text.h"

namespace mf {
namespace {

// One row of the refusal table. The objects text is the array's entries without the enclosing
// brackets, so a row with two objects is simply two JSON objects with a comma between them.
struct BadScene {
    const char* what;
    const char* objects;             // the scene's objects array
    std::vector<std::string> parts;  // all of them appear in the message
};

// GoogleTest prints a parameter through this operator when a row fails. It has to stay in the
// namespace of BadScene to be found; otherwise the output is a dump of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const BadScene& bad) {
    return out << bad.what;
}

class RefusedScene : public testing::TestWithParam<BadScene> {};

// Each row gets a fresh engine and the same set of helper files, then opens one scene made from
// its objects text. Several helpers are broken on purpose; they do harm only in a row whose scene
// names them, so a new row can ignore them.
TEST_P(RefusedScene, NamesTheFileThePlaceAndTheFault) {
    const BadScene& bad = GetParam();
    LocalEngine local;
    local.write("scenes/part.json", R"([{"id": "Inner", "components": [{"type": "Text", "size": "big"}]}])");
    // Includes itself, which is the shortest possible cycle.
    local.write("scenes/loop.json", R"({"include": "loop.json"})");
    // The target "lid" exists neither in this prefab nor in the scene that uses it, so looking in
    // both places must still fail.
    local.write("prefabs/box.json", R"({"id": "box", "components": [{"type": "Probe", "target": "lid"}]})");
    // The text stops after 25 characters, counting the last space, so the parser reports column
    // 26. Changing its length means changing the column in the table too.
    local.write("animators/cut.json", "{\"controller\": {\"start\": ");
    // Cut after 38 characters, which is where column 39 in the table comes from.
    local.write("models/cut.json", R"({"parts": [{"group": "body", "shape": )");
    local.write("models/odd.json", R"({"parts": [{"group": "body", "shape": "torus"}]})");
    local.write("models/raw.json",
                R"({"parts": [{"group": "body", "shape": "box", "color": "#\u001b[2J!"}]})");
    // A valid rig whose one state is "idle", so that asking for "run" is the only fault in its
    // row.
    local.write("animators/still.json",
                R"({"rig": {"groups": ["body"], "states": {"idle": []}, "start": "idle"}})");
    local.scene("Bad", bad.objects);
    try {
        local.engine().openNow("Bad");
        // FAIL records the failure and returns; it throws nothing by default, so the handler below
        // does not swallow it.
        FAIL() << "loaded";
    } catch (const SceneError& error) {
        std::string message = error.what();
        // Rows with two parts check both ends of a nested fault: the place in the scene, and the
        // place in the model or animator file it names. Each part is searched for on its own, so
        // their order and the text between them are not checked.
        for (const auto& part : bad.parts) EXPECT_NE(message.find(part), std::string::npos) << message;
    }
    // A refused scene must not be left behind as the current one, not even half built.
    EXPECT_EQ(local.engine().scene(), nullptr);
}

// Places are counted from 0 and start at the root of the file at fault: "objects[0]" in a scene,
// "[0]" in an include that is an array, "components[0]" in a prefab. The dangling reference row
// asks for "Minimap" where only "MiniMap" exists, so ids must match in case as well. Every row's
// text becomes its test name through wordsName, and GoogleTest needs those names to be distinct.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedScene,
    testing::Values(
        BadScene{"unknown object key",
                 R"({"id": "A", "colour": 1})",
                 {"Bad.json: objects[0].colour: unknown key"}},
        BadScene{"unknown component",
                 R"({"id": "A", "components": [{"type": "Text"}, {"type": "Txet"}]})",
                 {"objects[0].components[1]: unknown component type \"Txet\""}},
        BadScene{"unknown field",
                 R"({"id": "A", "components": [{"type": "Text", "txt": "x"}]})",
                 {"objects[0].components[0] (Text).txt: unknown field"}},
        BadScene{"wrong type",
                 R"({"id": "A", "components": [{"type": "Probe", "number": 1.5}]})",
                 {"(Probe).number: expected a whole number"}},
        BadScene{"int out of range",
                 R"({"id": "A", "components": [{"type": "Probe", "number": 3000000000}]})",
                 {"(Probe).number: number out of range"}},
        BadScene{"bad vector",
                 R"({"id": "A", "components": [{"type": "Probe", "offset": [1, 2]}]})",
                 {"(Probe).offset: expected [x, y, z]"}},
        BadScene{"bad colour",
                 R"({"id": "A", "components": [{"type": "Text", "color": "red"}]})",
                 {"(Text).color: expected a colour"}},
        BadScene{"value not among the choices",
                 R"({"id": "A", "components": [{"type": "Text", "align": "middle"}]})",
                 {"(Text).align: \"middle\" is not one of \"center\", \"left\", \"right\""}},
        BadScene{"input button without an action",
                 R"({"id": "A", "components": [{"type": "InputButton"}]})",
                 {"(InputButton).action: \"\" is not one of \"jump\", \"crouch\""}},
        BadScene{"map marker of no size",
                 R"({"id": "A", "components": [{"type": "MapMarker", "size": [2, 0]}]})",
                 {"objects[0].components[0] (MapMarker): size must be above 0"}},
        BadScene{"map marker of an unknown shape",
                 R"({"id": "A", "components": [{"type": "MapMarker", "shape": "star"}]})",
                 {"(MapMarker).shape: \"star\" is not one of \"dot\", \"arrow\""}},
        BadScene{"minimap of no radius",
                 R"({"id": "A", "components": [{"type": "MiniMap", "radius": 0}]})",
                 {"(MiniMap): radius must be above 0"}},
        BadScene{"fields that disagree",
                 R"({"id": "A", "components": [{"type": "Mesh"}]})",
                 {"objects[0].components[0] (Mesh): a mesh needs either a model or a shape"}},
        BadScene{"dangling reference",
                 R"({"id": "MiniMap"}, {"id": "B", "components": [{"type": "Probe", "target": "Minimap"}]})",
                 {"Bad.json: objects[1].components[0] (Probe).target: no object with id \"Minimap\""}},
        BadScene{"dangling entry of a list",
                 R"({"id": "A", "components": [{"type": "Probe", "targets": ["A", "Z"]}]})",
                 {"(Probe).targets[1]: no object with id \"Z\""}},
        BadScene{"text reference to an object without a text",
                 R"({"id": "A", "components": [{"type": "Probe", "caption": "A"}]})",
                 {"(Probe).caption: object \"A\" has no Text"}},
        BadScene{"duplicate id",
                 R"({"id": "A"}, {"id": "B", "children": [{"id": "A"}]})",
                 {"objects[1].children[0].id: duplicate id \"A\""}},
        BadScene{"fault inside an include",
                 R"({"include": "part.json"})",
                 {"scenes/part.json: [0].components[0] (Text).size: expected a number"}},
        BadScene{"include cycle", R"({"include": "loop.json"})", {"include cycle"}},
        BadScene{"include leaving the content folder",
                 R"({"include": "../../etc/passwd"})",
                 {"objects[0].include: path \"../../etc/passwd\" leaves the content folder"}},
        BadScene{"absolute include", R"({"include": "/etc/passwd"})", {"is absolute"}},
        BadScene{"include with more keys",
                 R"({"include": "part.json", "id": "X"})",
                 {"objects[0]: an include takes no other keys"}},
        BadScene{"lazy include without an id",
                 R"({"include": "part.json", "lazy": true})",
                 {"objects[0].lazy: expected a text"}},
        BadScene{"lazy include taking a used id",
                 R"({"id": "A"}, {"include": "part.json", "lazy": "A"})",
                 {"objects[1].lazy: duplicate id \"A\""}},
        BadScene{"missing prefab", R"({"prefab": "nothing"})", {"objects[0].prefab: no file"}},
        BadScene{"prefab leaving the content folder",
                 R"({"prefab": "../scenes/Bad"})",
                 {"leaves the content folder"}},
        BadScene{"prefab reference not inside it",
                 R"({"prefab": "box", "id": "Crate"})",
                 {"prefabs/box.json: components[0] (Probe).target: no object with id \"lid\""}},
        BadScene{"truncated animator",
                 R"({"id": "A", "components": [{"type": "Animator", "controller": "cut"}]})",
                 {"Bad.json: objects[0].components[0] (Animator).controller: ",
                  "animators/cut.json: not valid JSON at line 1, column 26"}},
        BadScene{"missing animator",
                 R"({"id": "A", "components": [{"type": "ModelAnimator", "rig": "gone"}]})",
                 {"(ModelAnimator).rig: ", "animators/gone.json: no such file"}},
        BadScene{"rig state the rig lacks",
                 R"({"id": "A", "components": [{"type": "ModelAnimator", "rig": "still", "state": "run"}]})",
                 {"(ModelAnimator).rig: rig \"still\" has no state \"run\""}},
        BadScene{"truncated model",
                 R"({"id": "A", "components": [{"type": "Mesh", "model": "cut"}]})",
                 {"Bad.json: objects[0].components[0] (Mesh).model: ",
                  "models/cut.json: not valid JSON at line 1, column 39"}},
        BadScene{"model part of an unknown shape",
                 R"({"id": "A", "components": [{"type": "Mesh", "model": "odd"}]})",
                 {"(Mesh).model: ", "models/odd.json: parts[0].shape: unknown shape 'torus'"}},
        BadScene{"model colour with raw bytes",
                 R"({"id": "A", "components": [{"type": "Mesh", "model": "raw"}]})",
                 {"models/raw.json: parts[0].color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got "
                  "\"#\\x1b[2J!\""}},
        BadScene{"missing model",
                 R"({"id": "A", "components": [{"type": "Mesh", "model": "gone"}]})",
                 {"(Mesh).model: ", "models/gone.json: no such file"}},
        BadScene{"model named outside its folder",
                 R"({"id": "A", "components": [{"type": "Mesh", "model": "../scenes/Bad"}]})",
                 {"(Mesh).model: model name '../scenes/Bad' is not a plain file name"}},
        BadScene{"unknown key on a prefab instance",
                 R"({"prefab": "box", "components": []})",
                 {"objects[0].components: unknown key for a prefab instance"}}),
    [](const auto& info) { return wordsName(info.param.what); });

TEST(SceneFile, BrokenJsonAndUnknownTopKeysAreRefused) {
    // One engine serves all three files, so a refused scene must also leave it able to try the
    // next.
    LocalEngine local;
    local.write("scenes/Broken.json", R"({"scene": "Broken", "objects": [)");
    // Gravity is a key a scene may have, so the message has to name lights, the one that is not.
    local.write("scenes/Extra.json", R"({"scene": "Extra", "gravity": [0, -9.81, 0], "lights": []})");
    // The scene key has to repeat the file's own name; here the two differ.
    local.write("scenes/Named.json", R"({"scene": "Other", "objects": []})");
    const std::pair<const char*, const char*> table[] = {
        {"Broken", "Broken.json: not valid JSON"},
        {"Extra", "Extra.json: lights: unknown key"},
        {"Named", "Named.json: scene: names \"Other\" but the file is scene \"Named\""},
    };
    for (const auto& [scene, message] : table) {
        try {
            local.engine().openNow(scene);
            ADD_FAILURE() << scene << " loaded";
        } catch (const SceneError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

TEST(SceneFile, PrefabInstancesGetTheirOwnIdsAndReferencesResolveInsideFirst) {
    LocalEngine local;
    // The probe names the prefab's root, its child and "Shared", which the prefab lacks. The empty
    // second child is there to show what id an object gets when it states none.
    local.write("prefabs/prey/zebra.json", R"({"id": "zebra", "tag": "zebra", "position": [0, 1, 0],
        "components": [{"type": "Probe", "target": "Volume", "targets": ["zebra", "Volume", "Shared"]}],
        "children": [{"id": "Volume", "tag": "Zebra", "components": [{"type": "Probe"}]}, {}]})");
    // This instance arrives through an include and starts inactive, so prefab ids and references
    // are checked on that path too.
    local.write("scenes/gameplay/zoo.json", R"([{"prefab": "prey/zebra", "id": "Z2", "active": false}])");
    // The scene has a "Volume" of its own, which competes with the one inside the prefab.
    local.scene("Zoo", R"(
        {"id": "Volume"}, {"id": "Shared"},
        {"prefab": "prey/zebra", "id": "Z1", "position": [4, 0, 9], "tag": "big"},
        {"include": "gameplay/zoo.json"})");
    local.engine().openNow("Zoo");
    Engine& engine = local.engine();
    auto z1 = engine.find("Z1");
    ASSERT_NE(z1, nullptr);
    EXPECT_EQ(z1->tag(), "big") << "the instance's keys win";
    // The instance's position replaces the prefab's [0, 1, 0] whole; adding the two would give y
    // 1.
    EXPECT_EQ(z1->position(), (Vec3{4, 0, 9}));
    // Ids inside an instance are prefixed with the instance's id and a dot, which keeps Z1 and Z2
    // from clashing over "Volume".
    ASSERT_NE(engine.find("Z1.Volume"), nullptr);
    EXPECT_EQ(engine.find("Z1.Volume")->tag(), "Zebra");
    // The number is the position among the parent's children, counted from 0: "Volume" is 0, so
    // the unnamed one is 1.
    EXPECT_NE(engine.find("Z1/1"), nullptr) << "an object without an id is named after its parent";
    EXPECT_FALSE(engine.find("Z2")->activeSelf());

    Probe& probe = local.probe("Z1");
    EXPECT_EQ(probe.target.id(), "Z1.Volume") << "the prefab's own object, not the scene's Volume";
    ASSERT_EQ(probe.targets.size(), 3);
    // "zebra" is the root's id in the prefab file and has to follow the root to its new id, Z1.
    EXPECT_EQ(probe.targets.at(0).id(), "Z1");
    EXPECT_EQ(probe.targets.at(1).id(), "Z1.Volume");
    EXPECT_EQ(probe.targets.at(2).id(), "Shared") << "what the prefab lacks comes from the scene";
    // Each instance binds to its own child, and being inactive does not prevent it.
    EXPECT_EQ(local.probe("Z2").target.id(), "Z2.Volume");
}

// Parsed files are kept between loads, but a file edited since is read as it is now: the scene
// file, an include, a prefab and a model alike.
TEST(SceneFile, AFileEditedBetweenLoadsIsReadAsItIsNow) {
    LocalEngine local;
    // Rewrites all the files at once, with the word placed in a tag and in ids where a find can
    // see it. "old" and "new" have the same length, so a file's size alone does not reveal the
    // first edit.
    auto writeAll = [&](const std::string& word, const std::string& shape) {
        local.write("prefabs/pen.json", R"({"id": "pen", "tag": "pen-)" + word + R"("})");
        local.write("scenes/yard.json", R"([{"id": "Yard-)" + word + R"("}])");
        local.write("models/goat.json", R"({"parts": [{"group": "body", "shape": ")" + shape + R"("}]})");
        local.scene("Farm", R"({"id": "Gate-)" + word + R"("}, {"prefab": "pen", "id": "Pen"},
            {"include": "yard.json"}, {"id": "Goat", "components": [{"type": "Mesh", "model": "goat"}]})");
    };
    writeAll("old", "box");
    // The same engine does all three loads, because what it keeps from one is what the next could
    // wrongly reuse.
    local.engine().openNow("Farm");
    EXPECT_EQ(local.engine().find("Pen")->tag(), "pen-old");

    writeAll("new", "box");
    local.engine().openNow("Farm");
    EXPECT_EQ(local.engine().find("Pen")->tag(), "pen-new");
    EXPECT_NE(local.engine().find("Yard-new"), nullptr);
    EXPECT_NE(local.engine().find("Gate-new"), nullptr);
    // The scene file was edited too, so the object under its former id must be gone.
    EXPECT_EQ(local.engine().find("Gate-old"), nullptr);

    // Only the model differs from the previous write. Its earlier text loaded without fault, so
    // the load can fail only if the file is read again.
    writeAll("new", "torus");
    try {
        local.engine().openNow("Farm");
        ADD_FAILURE() << "a model broken since the last load was taken";
    } catch (const SceneError& error) {
        EXPECT_NE(std::string(error.what()).find("unknown shape 'torus'"), std::string::npos) << error.what();
    }
}

// An object that starts switched off, included "lazy": read and built once it is switched on
// or its components are looked at, and then it runs and binds as if built with the scene.
void writeDen(const LocalEngine& local, bool lazy, const std::string& pupNumber,
              const std::string& denKeys = R"("id": "Den", "active": false)") {
    // The prefab's probe points at its own child, which lets a test see that references inside a
    // prefab still resolve there when the whole is built late.
    local.write("prefabs/cub.json", R"({"id": "cub", "components": [{"type": "Probe", "target": "ear"}],
        "children": [{"id": "ear", "components": [{"type": "Probe"}]}]})");
    // Both denKeys and pupNumber are pasted in as raw JSON. The keys must not be empty or end in a
    // comma, since one follows them, and a number given as "\"seven\"" puts a string where a
    // number belongs.
    local.write("scenes/den.json", "{" + denKeys + R"(,
        "components": [{"type": "Probe", "target": "Keeper"}],
        "children": [{"id": "Pup", "components": [{"type": "Probe", "targets": ["Den", "Keeper"], "number": )" +
                                       pupNumber + R"(}]},
                     {"prefab": "cub", "id": "Cub"}]})");
    // The two forms differ only in the lazy key. Keeper refers to "Den" in both, so with the lazy
    // one that id must be known before the file's content is built.
    local.scene("Zoo", std::string(R"(
        {"id": "Keeper", "components": [{"type": "Probe", "target": "Den"}]},
        {"include": "den.json")") +
                           (lazy ? R"(, "lazy": "Den"})" : "}"));
}

// Runs the same steps with a lazy and with a plain include and compares what was recorded as one
// list, so the order of the journal's entries counts as well as their content.
TEST(SceneFile, ALazyIncludeRunsAndBindsAsAPlainOne) {
    auto run = [](bool lazy) {
        LocalEngine local;
        writeDen(local, lazy, "7");
        // The journal is shared by all probes and outlives an engine, so entries of the previous
        // run would otherwise show up in this one.
        Probe::journal.clear();
        local.engine().openNow("Zoo");
        local.frames(2);
        std::vector<std::string> seen = Probe::journal;
        // Marks where the journal stood before the switch. It is taken before the Keeper line is
        // added, since that line lengthens the list but not the journal.
        const auto before = static_cast<std::ptrdiff_t>(seen.size());
        // Only Keeper is looked at here: asking for Den's probe would build the lazy object before
        // it is switched on.
        seen.push_back("Keeper -> " + local.probe("Keeper").target.id());
        local.engine().find("Den")->setActive(true);
        local.frames(2);
        // Appends just what was journalled after the switch. The journal must not be cleared in
        // between, or this start would lie past its end.
        seen.insert(seen.end(), Probe::journal.begin() + before, Probe::journal.end());
        Probe& pup = local.probe("Pup");
        seen.push_back("Pup " + std::to_string(pup.number) + " -> " + pup.targets.at(0).id() + " " +
                       pup.targets.at(1).id());
        seen.push_back("Den -> " + local.probe("Den").target.id());
        seen.push_back("Cub -> " + local.probe("Cub").target.id());
        return seen;
    };
    std::vector<std::string> lazy = run(true);
    EXPECT_EQ(lazy, run(false));
    // Equal lists could still be equally wrong, so these two checks fix real values: a reference
    // inside the prefab, and a number with references out to Den and Keeper.
    EXPECT_NE(std::find(lazy.begin(), lazy.end(), "Cub -> Cub.ear"), lazy.end());
    EXPECT_NE(std::find(lazy.begin(), lazy.end(), "Pup 7 -> Den Keeper"), lazy.end());
}

// One fault to plant in the den file. The number and the keys are raw JSON text handed to
// writeDen, and the message is a piece of the expected error.
struct LazyFault {
    const char* what;
    std::string pupNumber;
    std::string denKeys;
    const char* message;
};

class LazyIncludeFault : public testing::TestWithParam<LazyFault> {};

// A fault in what a lazy include holds is found when its object is switched on, and ends the
// run as a broken scene does, naming the file and the place; until then the scene runs.
TEST_P(LazyIncludeFault, EndsTheRunOnceTheObjectIsSwitchedOn) {
    const LazyFault& fault = GetParam();
    LocalEngine local;
    // The included file already holds the fault here, before the scene is opened.
    writeDen(local, true, fault.pupNumber, fault.denKeys);
    // Opening and the first frames stand outside the try, so a fault reported too early fails the
    // test instead of satisfying it.
    local.engine().openNow("Zoo");
    local.frames(2);
    // Also outside the try: the error has to come from the frame that follows, not from this call.
    local.engine().find("Den")->setActive(true);
    try {
        // A single frame is allowed for the fault to show.
        local.frame();
        FAIL() << "the fault went unnoticed";
    } catch (const SceneError& error) {
        EXPECT_NE(std::string(error.what()).find(fault.message), std::string::npos) << error.what();
    }
}

// Each row spoils one thing and leaves the rest as in a good file. Together they give the rules
// for the object of a lazy include: its file repeats the id the include gave, it starts inactive,
// and it has no position of its own. The places have no "objects" in front because den.json holds
// the object itself.
INSTANTIATE_TEST_SUITE_P(
    Table, LazyIncludeFault,
    testing::Values(
        LazyFault{"bad field", "\"seven\"", R"("id": "Den", "active": false)",
                  "den.json: children[0].components[0] (Probe).number"},
        LazyFault{"another id", "7", R"("id": "Lair", "active": false)",
                  "den.json: id: the include names this object \"Den\""},
        LazyFault{"starts switched on", "7", R"("id": "Den")", "den.json: active: a lazy include"},
        LazyFault{"a pose of its own", "7", R"("id": "Den", "active": false, "position": [1, 0, 0])",
                  "den.json: position: the object of a lazy include takes only"}),
    [](const testing::TestParamInfo<LazyFault>& info) { return wordsName(info.param.what); });

TEST(SceneFile, EveryFieldKindIsBound) {
    LocalEngine local;
    // Label carries both a Text and an Image, so caption and bar can name the same object and each
    // must pick the component of its own kind. The null target and the null in the list are
    // allowed and mean no object.
    local.scene("Kinds", R"(
        {"id": "Label", "components": [{"type": "Text", "text": "Hunt 1 person", "color": "#FF000080"},
                                       {"type": "Image", "fill": 0.25}]},
        {"id": "Jump", "components": [{"type": "InputButton", "action": "jump"}]},
        {"id": "P", "tag": "Swim", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Probe", "target": null, "targets": ["Label", null], "caption": "Label",
                         "bar": "Label", "speed": 2.5, "number": -7, "flag": true, "label": "x\"y",
                         "offset": [0.5, 0, -1]}]})");
    local.engine().openNow("Kinds");
    Probe& p = local.probe("P");
    EXPECT_FALSE(p.target.valid());
    // A null entry keeps its slot, so the entries after it would not shift.
    EXPECT_EQ(p.targets.size(), 2);
    EXPECT_FALSE(p.targets.at(1).valid());
    EXPECT_EQ(p.caption.text(), "Hunt 1 person");
    // The last pair of hex digits is alpha: 80 hex is 128.
    EXPECT_EQ(p.caption.color(), (Color{255, 0, 0, 128}));
    EXPECT_FLOAT_EQ(p.bar.fill(), 0.25f);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.number, -7);
    EXPECT_TRUE(p.flag);
    // The JSON escape before the inner quote is undone, leaving three characters.
    EXPECT_EQ(p.label, "x\"y");
    EXPECT_EQ(p.offset, (Vec3{0.5f, 0, -1}));
    EXPECT_EQ(p.object().tag(), "Swim");
    // Rotation is given in degrees: 90 about y turns forward to point along +x. The tolerance
    // allows for rounding in the turn.
    EXPECT_NEAR(p.object().forward().x, 1.0f, 1e-6f);
    EXPECT_EQ(SceneObject(local.engine().find("Jump")).get<InputButton>().action(), "jump");
}

}  // namespace
}  // namespace mf
