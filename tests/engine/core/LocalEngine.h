/*
 * Gives a test a whole engine over a temporary content folder. Scenes are written as files first;
 * the engine and its frame runner are made together on first use, and each frame then advances the
 * clock by 1/60 second. What happened is read back from the trace lines, the logged events and the
 * journal that the probes write. That journal is static and shared by all engines in the process,
 * so making a new LocalEngine empties it.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "MemoryAnalytics.h"
#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameRunner.h"
#include "engine/core/TraceLog.h"
#include "engine/io/PrefFile.h"
#include "platform/ComponentRegistry.h"

namespace mf {

// An engine over a content folder of the test's own making (scene files, includes,
// prefabs), with the Probe behaviour and nothing of the game.
class LocalEngine {
public:
    explicit LocalEngine(SceneLoading loading = SceneLoading::AtBoundary, double sliceSeconds = 0.008)
        : loading_(loading), sliceSeconds_(sliceSeconds) {
        // mkdtemp replaces the six X in place with a unique ending, so the pattern has to be a
        // string that can be written to.
        std::string pattern = (std::filesystem::temp_directory_path() / "mf-core-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        root_ = pattern;
        std::filesystem::create_directories(root_ / "content" / "scenes");
        prefs_ = std::make_unique<PrefFile>(root_ / "prefs.json");
        Probe::journal.clear();
    }
    ~LocalEngine() {
        // The runner refers to the engine, so it goes first, and the folder is removed only after
        // the engine that reads from it.
        runner_.reset();
        engine_.reset();
        // The overload with an error code is used so that a failed removal cannot throw out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    LocalEngine(const LocalEngine&) = delete;
    LocalEngine& operator=(const LocalEngine&) = delete;

    std::filesystem::path content() const { return root_ / "content"; }
    // Writes a file under content/.
    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = content() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    void scene(const std::string& name, const std::string& objects) const {
        // The objects are given as JSON objects separated by commas, without the brackets, which
        // are added here.
        write("scenes/" + name + ".json", R"({"scene": ")" + name + R"(", "objects": [)" + objects + "]}");
    }

    Engine& engine() {
        if (!engine_) {
            EngineOptions options;
            options.contentDir = content();
            options.prefs = prefs_.get();
            options.analytics = &analytics_;
            options.trace = &trace_;
            options.loading = loading_;
            options.sliceSeconds = sliceSeconds_;
            engine_ = std::make_unique<Engine>(std::move(options),
                                               [](ComponentRegistry& registry) { registry.add<Probe>(); });
            // The clock can be set only once the engine exists, because each trace line takes its
            // time from it.
            trace_.setClock([engine = engine_.get()] { return engine->appTime(); });
            runner_ = std::make_unique<FrameRunner>(*engine_, clock_);
        }
        return *engine_;
    }

    void frame() {
        engine();
        runner_->step();
    }
    FrameRunner& runner() {
        engine();
        return *runner_;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }

    const std::vector<std::string>& timedTrace() const { return lines_; }
    std::vector<std::string> trace(const std::string& kind = "") const {
        std::vector<std::string> out;
        for (const auto& line : lines_) {
            // Cuts the time off, so "1.500 scene Old" becomes "scene Old".
            std::string rest = line.substr(line.find(' ') + 1);
            // The space after the kind keeps a longer word with the same beginning from matching.
            // A line such as "quit" has nothing after its kind, so it is compared whole.
            if (kind.empty() || rest.rfind(kind + " ", 0) == 0 || rest == kind) out.push_back(rest);
        }
        return out;
    }
    const std::vector<std::string>& events() const { return analytics_.events(); }
    Probe& probe(const std::string& id) {
        auto node = engine().find(id);
        if (!node) throw std::runtime_error("no object " + id);
        return SceneObject(node).get<Probe>();
    }

private:
    SceneLoading loading_;
    double sliceSeconds_;
    std::filesystem::path root_;
    std::unique_ptr<PrefFile> prefs_;
    MemoryAnalytics analytics_;
    std::vector<std::string> lines_;
    // Writes into lines_, which is declared before it and so outlives it.
    TraceLog trace_{nullptr, &lines_};
    std::unique_ptr<Engine> engine_;
    FixedFrames clock_{1.0 / 60.0};
    std::unique_ptr<FrameRunner> runner_;
};

// The journal entries that mention one of these steps, in order.
inline std::vector<std::string> journalOf(std::initializer_list<const char*> steps) {
    std::vector<std::string> out;
    for (const auto& entry : Probe::journal) {
        for (const char* step : steps) {
            std::string s = step;
            // An entry matches when it ends in the step with a space before it: "update" finds
            // "Old update" but not "Old fixedUpdate". An entry that fits two of the given steps is
            // listed twice.
            if (entry.size() > s.size() && entry.compare(entry.size() - s.size(), s.size(), s) == 0 &&
                entry[entry.size() - s.size() - 1] == ' ') {
                out.push_back(entry);
            }
        }
    }
    return out;
}

}  // namespace mf
