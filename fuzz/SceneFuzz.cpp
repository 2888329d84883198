// Any bytes as a scene file: the loader refuses them with SceneError, or the scene opens
// and runs a frame. Every input gets a fresh engine, as a fresh launch would.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "Game.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameRunner.h"
#include "engine/core/SceneError.h"
#include "engine/io/AnalyticsSink.h"
#include "engine/io/PrefFile.h"

namespace {

// One scratch folder per fuzzing process, gone when it ends.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mf-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& prefsFolder() {
    static const ScratchFolder folder;
    return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ostringstream discard;
    const std::filesystem::path prefsFile = prefsFolder() / "prefs.json";
    std::filesystem::remove(prefsFile);
    mf::PrefFile prefs(prefsFile, discard);
    mf::AnalyticsStream analytics(discard);
    mf::resetGameStatics();
    mf::EngineOptions options;
    options.contentDir = MF_CONTENT_DIR;
    options.prefs = &prefs;
    options.analytics = &analytics;
    options.logLevel = mf::LogLevel::Error;
    mf::Engine engine(std::move(options), mf::registerGameBehaviours);
    try {
        engine.openInline(text);
    } catch (const mf::SceneError&) {
        return 0;
    }
    mf::FixedFrames clock(1.0 / 60.0);
    mf::FrameRunner(engine, clock).step();
    return 0;
}
