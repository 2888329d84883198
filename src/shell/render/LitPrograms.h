#pragma once

#include <memory>
#include <optional>

#include "shell/render/GlProgram.h"
#include "view/GraphicsQuality.h"

namespace mf {

// The locations the lit programs share, read once.
struct SceneUniforms {
    explicit SceneUniforms(const GlProgram& program);
    GLint viewProj, sunDir, sunColor, skyColor, groundColor, fogColor, fogDensity, eye, shadowMap, shadowTaps,
        shadowTexel, sunViewProj;
};
struct LitProgram {
    LitProgram(const char* name, const char* vertex, const char* fragment)
        : program(name, vertex, fragment), uniforms(program) {}
    GlProgram program;
    SceneUniforms uniforms;
};

// The lit programs of the current look (the faceted things', the water's and the ground's),
// and those of the look the automatic quality may step to, built ahead a program a step and
// then warmed up by whoever draws with them.
class LitPrograms {
public:
    // `warmSteps`: the steps of the warm-up that follow building the programs ahead.
    explicit LitPrograms(int warmSteps) : aheadSteps_(kBuildSteps + warmSteps) {}

    const LitProgram& lit() const { return *lit_; }
    const LitProgram& water() const { return *water_; }
    const LitProgram& groundProgram() const { return *groundProgram_; }
    struct LookUniforms {
        GLint waterTime, waterHeights, waterHasHeights, waterHeightArea, waterHeightGrid;
        GLint groundWaterAreas, groundWaterCount;
    };
    const LookUniforms& look() const { return look_; }

    // The lit programs `looks` need made the current ones: those built ahead, or built now.
    void setLooks(const LookSettings& looks);
    // Has the programs `next` looks need built ahead; nothing drops them and lets the compiler go.
    void prepare(const std::optional<LookSettings>& next);
    // Whether setLooks(next) builds nothing.
    bool ready(const LookSettings& next) const;
    // One step of building and warming up the programs ahead: the step taken, -1 when nothing
    // was left. The first kBuildSteps it takes itself; the warm-up's are the caller's, with
    // the programs ahead swapped in (swapAhead) for them.
    int prepareStep();
    static constexpr int kBuildSteps = 3;  // a program each
    // The looks the programs ahead are for.
    const LookSettings& aheadLooks() const { return aheadLooks_; }
    // The programs ahead in place of the current ones, and again back.
    void swapAhead() { swapLit(ahead_); }

private:
    std::unique_ptr<LitProgram> lit_;
    std::unique_ptr<LitProgram> water_;
    std::unique_ptr<LitProgram> groundProgram_;
    // The lit programs of the current look, with what only they have.
    void buildLitPrograms(const LookSettings& looks);
    LookUniforms look_{};
    enum class Lit { Faceted, Water, Ground };
    // One of the lit programs of a look: wherever they are built, from the same sources.
    static std::unique_ptr<LitProgram> buildLit(Lit which, int taps, bool detail);
    static LookUniforms lookUniforms(const GlProgram& water, const GlProgram& ground);
    int builtTaps_ = -1;
    bool builtDetail_ = false;
    // Another look's lit programs, built ahead.
    struct LitSet {
        std::unique_ptr<LitProgram> lit, water, ground;
        LookUniforms look{};
        int taps = -1;
        bool detail = false;
    };
    void swapLit(LitSet& other);
    // Whether the current lit programs are those `looks` need.
    bool built(const LookSettings& looks) const;
    const int aheadSteps_;
    LitSet ahead_;
    LookSettings aheadLooks_;
    int aheadStep_ = aheadSteps_;
    bool compilerHeld_ = true;  // programs were built since the compiler was let go
    void releaseCompiler();
};

}  // namespace mf
