/*
 * Checks frame time statistics, window size parsing and the files and folders used for
 * screenshots. The tests that touch the disk work under one temporary folder from scratch(), each
 * with names of its own. The last test also points HOME at a folder in there, so the lookup reads
 * a made-up home instead of the real one.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/TempFolder.h"
#include "view/FrameStats.h"
#include "view/Screenshot.h"
#include "view/WindowSizeFile.h"

namespace mf {
namespace {

// The folder is made on the first call and shared by later ones, so two tests using the same name
// would see each other's files. Only the path is built here; nothing is created at it.
std::filesystem::path scratch(const std::string& name) {
    static const TempFolder folder;  // removed with everything in it when the tests end
    return folder / name;
}

TEST(FrameStats, PercentilesUseNearestRank) {
    FrameStats stats;
    // With no frames there is no rank to pick, and the answer is 0 rather than an error.
    EXPECT_EQ(stats.percentile(50), 0.0);
    for (int ms = 100; ms >= 1; --ms) stats.addFrame(ms);  // order of arrival does not matter
    struct Case {
        double p;
        double ms;
    };
    // The times are 1 to 100 ms, so the rank equals the value. For p = 0.5 the rank is 0.5 / 100 *
    // 100 = 0.5, rounded up to 1, which gives 1 ms.
    for (Case c : {Case{50, 50}, Case{95, 95}, Case{99, 99}, Case{100, 100}, Case{0.5, 1}}) {
        EXPECT_EQ(stats.percentile(c.p), c.ms) << "p" << c.p;
    }
    EXPECT_EQ(stats.maxMs(), 100);
    EXPECT_EQ(
        stats.line(12.5, 13.25, 87.04),
        "stats frames=100 app_seconds=12.500 wall_seconds=13.250 frame_ms_p50=50.000 frame_ms_p95=95.000 "
        "frame_ms_p99=99.000 frame_ms_max=100.000 peak_rss_mb=87.0");
    EXPECT_GT(FrameStats::peakRssMb(), 1.0);
}

TEST(WindowSize, ParsesOnlySensibleSizes) {
    struct Case {
        const char* text;
        std::optional<WindowSize> size;
    };
    const Case cases[] = {
        {"1280x720", WindowSize{1280, 720}},
        {"1920x1080", WindowSize{1920, 1080}},
        {"160x160", WindowSize{160, 160}},
        {"1280", std::nullopt},
        {"x720", std::nullopt},
        {"1280x", std::nullopt},
        {"12a0x720", std::nullopt},
        {"-1280x720", std::nullopt},
        {"100x100", std::nullopt},
        {"99999x720", std::nullopt},
        {"1280x720 ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseWindowSize(c.text), c.size) << '"' << c.text << '"';
}

// The old file is read once and removed, junk and all.
TEST(WindowSize, TheOldFileIsTakenOnce) {
    const auto file = scratch("window-size");
    // Makes sure the first take finds no file.
    std::filesystem::remove(file);
    EXPECT_EQ(takeWindowSizeFile(file), std::nullopt);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line reads it. The newline after the size is accepted here.
    std::ofstream(file) << "1600x900\n";
    EXPECT_EQ(takeWindowSizeFile(file), (WindowSize{1600, 900}));
    EXPECT_FALSE(std::filesystem::exists(file));
    std::ofstream(file) << "garbage\n";
    EXPECT_EQ(takeWindowSizeFile(file), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(Screenshot, WritesTheTopRowFirst) {
    // 2x2 RGBA as GL reads it: bottom row first (red, green), then top row (blue, white).
    std::vector<uint8_t> pixels{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // The shots folder does not exist yet, so writeScreenshot has to create it.
    auto path = scratch("shots/two.png");
    writeScreenshot(path, 2, 2, pixels);
    int w = 0, h = 0, n = 0;
    unsigned char* read = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(read, nullptr);
    // Four channels were asked for, so 2 * 2 * 4 = 16 bytes come back whatever the file holds.
    std::vector<uint8_t> image(read, read + 16);
    stbi_image_free(read);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    // The first pixel in the file is the blue one, which came third in the input. The red one,
    // first in the input, starts the second row at byte 8.
    EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + 4), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 8, image.begin() + 12),
              (std::vector<uint8_t>{255, 0, 0, 255}));
    // A 3x2 image needs 24 bytes and only 16 are given.
    EXPECT_THROW(writeScreenshot(path, 3, 2, pixels), std::runtime_error);
    EXPECT_THROW(writeScreenshot("/proc/forbidden/x.png", 2, 2, pixels), std::runtime_error);
}

TEST(Screenshot, FolderIsBesideGivenPrefsElseXdgPictures) {
    auto home = scratch("home");
    std::filesystem::create_directories(home / "Pics");
    std::filesystem::create_directories(home / ".config");
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pics\"\n";
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv.
    std::string saved = oldHome ? oldHome : "";
    setenv("HOME", home.c_str(), 1);
    // These would otherwise let the settings of whoever runs the tests decide the folder.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(screenshotFolder(), home / "Pics" / "Mirefang");
    EXPECT_EQ(screenshotFolder(home / "run" / "prefs.json"), home / "run") << "beside a given prefs file";
    std::filesystem::create_directories(home / "Shots");
    setenv("XDG_PICTURES_DIR", (home / "Shots").c_str(), 1);
    EXPECT_EQ(screenshotFolder(), home / "Shots" / "Mirefang") << "the environment's folder first";
    setenv("XDG_PICTURES_DIR", "relative/Shots", 1);
    EXPECT_EQ(screenshotFolder(), home / "Pics" / "Mirefang") << "a relative value is ignored";
    unsetenv("XDG_PICTURES_DIR");
    // With neither the entry nor the folder left, the lookup falls back to the data folder, which
    // is under .local/share while XDG_DATA_HOME is unset.
    std::filesystem::remove(home / ".config" / "user-dirs.dirs");
    std::filesystem::remove(home / "Pics");
    EXPECT_EQ(screenshotFolder(), home / ".local" / "share" / "mirefang" / "screenshots");
    setenv("HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace mf
