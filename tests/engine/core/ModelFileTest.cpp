/*
 * Checks how a model's JSON text becomes a Model and how faults in it are reported. parseModel
 * gets its text from the test and loadModel reads a file, while jointOf works on the parts already
 * parsed. Refusals arrive as ModelError, and the table of broken texts matches only a piece of
 * each message. The last test reads the real content under MF_CONTENT_DIR, so it can fail from a
 * change to a model as well as from a change to the code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ModelFile.h"

namespace mf {
namespace {

// The second part leaves out size, which then falls back to 1, 1, 1. Its colour has eight hex
// digits, so the last pair, 40, becomes alpha; the first part's six digits leave alpha at 255.
TEST(ModelFile, ReadsPartsWithDefaults) {
    Model model = parseModel(R"({"parts": [
        {"group": "body", "shape": "box", "size": [1, 0.5, 3], "position": [0, 0.4, 0], "color": "#3A5F2A"},
        {"group": "jaw", "shape": "cone", "rotation": [90, 0, 0], "color": "#10203040"}]})",
                             "models/croc.json");
    // Stops the test here on a wrong count, since the lines below index both parts.
    ASSERT_EQ(model.parts.size(), 2u);
    EXPECT_EQ(model.parts[0].group, "body");
    EXPECT_EQ(model.parts[0].size, (Vec3{1, 0.5f, 3}));
    EXPECT_EQ(model.parts[0].color, (Color{0x3A, 0x5F, 0x2A, 255}));
    EXPECT_EQ(model.parts[1].size, (Vec3{1, 1, 1}));
    EXPECT_EQ(model.parts[1].rotation, (Vec3{90, 0, 0}));
    EXPECT_EQ(model.parts[1].color, (Color{0x10, 0x20, 0x30, 0x40}));
}

struct BrokenModel {
    const char* json;
    const char* message;  // a part of the error that tells the author where to look
};

TEST(ModelFile, BrokenFilesNameTheFileAndThePlace) {
    // Some texts hold two faults and fix which one is reported: an empty parts array comes before
    // the unknown scale beside it, but scale on its own comes before the missing parts.
    const BrokenModel cases[] = {
        {"{", "m.json: not valid JSON"},
        {"[]", "m.json: top level: expected an object"},
        {"{}", "a model needs \"parts\""},
        {R"({"parts": []})", "parts: expected a non-empty array"},
        {R"({"parts": [], "scale": 2})", "parts: expected a non-empty array"},
        {R"({"scale": 2})", "m.json: scale: unknown field"},
        {R"({"parts": [{"shape": "box"}]})", "parts[0]: a part needs a group name"},
        {R"({"parts": [{"group": "body"}]})", "parts[0]: a part needs a shape"},
        {R"({"parts": [{"group": "a", "shape": "box"}, {"group": "b", "shape": "torus"}]})",
         "parts[1].shape: unknown shape 'torus'"},
        {R"({"parts": [{"group": "a", "shape": "box", "size": [1, 2]}]})",
         "parts[0].size: expected an array of 3"},
        {R"({"parts": [{"group": "a", "shape": "box", "position": [1, "2", 3]}]})", "parts[0].position"},
        {R"({"parts": [{"group": "a", "shape": "box", "color": "green"}]})",
         "parts[0].color: expected a colour"},
        {R"({"parts": [{"group": "a", "shape": "box", "color": "#12345G"}]})",
         "parts[0].color: bad hex digit"},
        {R"({"parts": [{"group": "a", "shape": "box", "mass": 3}]})", "parts[0].mass: unknown field"},
        {R"({"parts": [{"group": 7, "shape": "box"}]})", "parts[0].group: expected a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            parseModel(c.json, "m.json");
            // Unlike FAIL, this does not return, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const ModelError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ModelFile, GroupsTurnAboutWhereTheyMeetTheBody) {
    // A body box from z -1 to 1 (centre y 0.5); a leg below, a jaw in front, a tail behind.
    const Model model = parseModel(R"({"parts": [
        {"group": "body", "shape": "box", "size": [1, 0.6, 2], "position": [0, 0.5, 0]},
        {"group": "legFL", "shape": "box", "size": [0.2, 0.4, 0.2], "position": [-0.4, 0.1, 0.8]},
        {"group": "jaw", "shape": "box", "size": [0.4, 0.1, 1], "position": [0, 0.3, 1.5]},
        {"group": "tail", "shape": "box", "size": [0.4, 0.3, 1], "position": [0, 0.5, -1.5]},
        {"group": "tail", "shape": "cone", "size": [0.2, 0.2, 0.6], "position": [0, 0.5, -2.3]}]})",
                                   "m.json");
    // Each joint of a group that exists equals the body's centre (0, 0.5, 0) clamped into that
    // group's bounds. For legFL the bounds are x -0.5 to -0.3, y -0.1 to 0.3 and z 0.7 to 0.9,
    // which gives (-0.3, 0.3, 0.7).
    const struct {
        const char* group;
        Vec3 joint;
    } cases[] = {
        {"body", {0, 0.5f, 0}},          // its own centre
        {"legFL", {-0.3f, 0.3f, 0.7f}},  // the hip: the top corner nearest the body
        {"jaw", {0, 0.35f, 1.0f}},       // the hinge at the back of the jaw
        {"tail", {0, 0.5f, -1.0f}},      // the root, over both of the tail's parts
        {"antenna", {0, 0, 0}},          // a group the model lacks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        Vec3 joint = jointOf(model, c.group);
        EXPECT_NEAR(joint.x, c.joint.x, 1e-5f);
        EXPECT_NEAR(joint.y, c.joint.y, 1e-5f);
        EXPECT_NEAR(joint.z, c.joint.z, 1e-5f);
    }
}

TEST(ModelFile, MissingFileSaysSo) {
    EXPECT_THROW(loadModel("/nonexistent/models/none.json"), ModelError);
}

// Every model the game ships must load, or a level shows a hole where its crocodile was.
TEST(ModelFile, ShippedModelsLoad) {
    const std::filesystem::path folder = std::filesystem::path(MF_CONTENT_DIR) / "models";
    // Iterating a folder that is not there would throw, so this ends the test first with a plain
    // failure.
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The iterator does not descend, so a model in a subfolder is not checked here.
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        EXPECT_NO_THROW(loadModel(entry.path()));
        ++loaded;
    }
    // Without the count, a folder holding no models would pass.
    EXPECT_GT(loaded, 0) << "no models in " << folder;
}

}  // namespace
}  // namespace mf
