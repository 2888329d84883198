// Where the game finds its content: the explicit choice alone, else beside the executable.
#include <gtest/gtest.h>

#include "engine/core/ContentFolder.h"
#include "engine/io/TempFolder.h"

namespace mf {
namespace {
namespace fs = std::filesystem;

// Passed to every search below; a content folder counts as complete only if it holds a file for
// each of these scenes.
const std::vector<std::string> kScenes = {"Splash", "GamePlay"};

// The binary sits in <root>/bin.
fs::path binaryIn(const TempFolder& root) {
    // Only the folder is made. The returned path names a file that does not exist, which is enough
    // for a search that works from the executable's location.
    fs::create_directories(root / "bin");
    return root / "bin" / "mirefang";
}

// Builds the least that passes as complete: the four folders, settings.json and a file per scene.
// Tests then delete single parts to make a folder incomplete. The JSON is empty because the search
// looks at which files are present.
void makeContent(const fs::path& folder) {
    for (const char* part : {"animators", "models", "prefabs", "scenes"})
        fs::create_directories(folder / part);
    writeText(folder / "settings.json", "{}");
    for (const auto& scene : kScenes) writeText(folder / "scenes" / (scene + ".json"), "{}");
}

// One arrangement of folders on disk. Installed makes all three candidates and Unpacked two, so
// together they pin the order: share/mirefang/content, then bin/content, then content.
struct Layout {
    const char* name;
    std::vector<const char*> complete;  // content folders made, relative to the temp root
    const char* found;                  // the folder found, or nullptr when none is
};
// GoogleTest finds this by argument-dependent lookup and prints the layout's name in messages in
// place of the struct's raw bytes.
void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name;
}

class ContentFolderLayouts : public testing::TestWithParam<Layout> {};

TEST_P(ContentFolderLayouts, FindsTheFirstCompleteFolderBesideTheExecutable) {
    TempFolder root;
    for (const char* folder : GetParam().complete) makeContent(root / folder);
    // The two empty options are the command-line and environment choices; leaving both unset is
    // what makes the search look round the executable.
    ContentFolder::Search search{std::nullopt, std::nullopt, binaryIn(root), kScenes};
    if (GetParam().found) {
        // Both sides have to be in canonical form, since the temp root may be reached through a
        // symbolic link and a plain comparison of paths would then fail.
        EXPECT_EQ(ContentFolder::find(search), fs::weakly_canonical(root / GetParam().found));
    } else {
        EXPECT_THROW(ContentFolder::find(search), ContentFolderError);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ContentFolderLayouts,
                         testing::Values(Layout{"Installed",
                                                {"share/mirefang/content", "bin/content", "content"},
                                                "share/mirefang/content"},
                                         Layout{"Unpacked", {"bin/content", "content"}, "bin/content"},
                                         Layout{"BuildTree", {"content"}, "content"},
                                         Layout{"Nothing", {}, nullptr}),
                         [](const testing::TestParamInfo<Layout>& info) {
                             // GoogleTest builds the test's name from this, so layout names must
                             // be unique and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST(ContentFolder, AnIncompleteFolderIsPassedOverAndNamedWithWhatItLacks) {
    TempFolder root;
    makeContent(root / "share/mirefang/content");
    // The two existing candidates each lack something different, a scene file here and a folder
    // below, while bin/content is never made. The error has to list all three with their own
    // reason, still on one line.
    fs::remove(root / "share/mirefang/content/scenes/GamePlay.json");
    makeContent(root / "content");
    fs::remove_all(root / "content/prefabs");
    ContentFolder::Search search{std::nullopt, std::nullopt, binaryIn(root), kScenes};
    try {
        ContentFolder::find(search);
        // Reached only if find() returns. FAIL() does not throw, so the handler below cannot
        // swallow it.
        FAIL() << "an incomplete folder was taken";
    } catch (const ContentFolderError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("no scenes/GamePlay.json"), std::string::npos) << message;
        EXPECT_NE(message.find("no prefabs/"), std::string::npos) << message;
        EXPECT_NE(message.find((root / "bin/content").string() + " (no such folder)"), std::string::npos)
            << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

// A folder chosen on the command line or in the environment is the only one tried, so a
// wrong choice is reported even though a good folder sits beside the binary.
TEST(ContentFolder, AnExplicitChoiceIsTheOnlyOneTried) {
    TempFolder root;
    // This complete folder beside the binary is the bait: a search that fell back to it would
    // return a result where the wrong choices below must throw.
    makeContent(root / "content");
    makeContent(root / "chosen");
    const fs::path binary = binaryIn(root);
    EXPECT_EQ(ContentFolder::find({root / "chosen", std::nullopt, binary, kScenes}),
              fs::weakly_canonical(root / "chosen"));
    EXPECT_EQ(ContentFolder::find({std::nullopt, (root / "chosen").string(), binary, kScenes}),
              fs::weakly_canonical(root / "chosen"));
    // With both given, the command line wins and the environment's folder is not consulted, so its
    // being wrong does no harm.
    EXPECT_EQ(ContentFolder::find({root / "chosen", (root / "wrong").string(), binary, kScenes}),
              fs::weakly_canonical(root / "chosen"));
    EXPECT_THROW(ContentFolder::find({root / "wrong", std::nullopt, binary, kScenes}), ContentFolderError);
    EXPECT_THROW(ContentFolder::find({std::nullopt, (root / "wrong").string(), binary, kScenes}),
                 ContentFolderError);
    // An empty variable counts as unset.
    EXPECT_EQ(ContentFolder::find({std::nullopt, "", binary, kScenes}),
              fs::weakly_canonical(root / "content"));
}

}  // namespace
}  // namespace mf

namespace mf {
namespace {

// Without /proc the binary is found from the name it was started by.
TEST(ContentFolder, TellsTheBinaryFromItsNameWithoutProc) {
    TempFolder root;
    fs::create_directories(root / "bin");
    // Here the file must really exist, because the lookup has to tell which folder on the path
    // holds it.
    writeText(root / "bin" / "mirefang", "");
    const fs::path binary = fs::weakly_canonical(root / "bin" / "mirefang");
    // The matching folder comes last, after a relative entry, a missing folder and the empty entry
    // between the two colons, so the search has to get past all of these.
    const std::string path = "relative/bin:/no/such/folder::" + (root / "bin").string();
    // A name that contains a slash is used as a path by itself, so it resolves without any search
    // path.
    EXPECT_EQ(ContentFolder::executableNamed((root / "bin" / "mirefang").string(), std::nullopt), binary);
    EXPECT_EQ(ContentFolder::executableNamed("mirefang", path), binary);
    // Not finding the binary is reported as an empty path and not as an exception. The same holds
    // for a missing search path and for an empty name, even when the path itself is good.
    EXPECT_EQ(ContentFolder::executableNamed("mirefang", "/no/such/folder"), fs::path());
    EXPECT_EQ(ContentFolder::executableNamed("mirefang", std::nullopt), fs::path());
    EXPECT_EQ(ContentFolder::executableNamed("", path), fs::path());
}

}  // namespace
}  // namespace mf
