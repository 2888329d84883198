#include "shell/render/LitPrograms.h"

#include <string>
#include <utility>

#include "shell/render/Shaders.h"

namespace mf {

namespace {

// The shadow lookups the lit programs are built with: none, one, or the four-tap filter.
int programTaps(const LookSettings& looks) {
    if (looks.shadowMapSize <= 0 || looks.shadowTaps <= 0) return 0;
    return looks.shadowTaps == 1 ? 1 : 4;
}

}  // namespace

SceneUniforms::SceneUniforms(const GlProgram& p)
    : viewProj(p.location("uViewProj")),
      sunDir(p.location("uSunDir")),
      sunColor(p.location("uSunColor")),
      skyColor(p.location("uSkyColor")),
      groundColor(p.location("uGroundColor")),
      fogColor(p.location("uFogColor")),
      fogDensity(p.location("uFogDensity")),
      eye(p.location("uEye")),
      shadowMap(p.location("uShadowMap")),
      shadowTaps(p.location("uShadowTaps")),
      shadowTexel(p.location("uShadowTexel")),
      sunViewProj(p.location("uSunViewProj")) {}

std::unique_ptr<LitProgram> LitPrograms::buildLit(Lit which, int taps, bool detail) {
    const std::string defines = "#define MF_SHADOW_TAPS " + std::to_string(taps) + "\n#define MF_DETAIL " +
                                (detail ? "1" : "0") + "\n";
    auto lit = [&defines](const char* name, const char* vertex, const char* fragment) {
        return std::make_unique<LitProgram>(name, (defines + vertex).c_str(), (defines + fragment).c_str());
    };
    switch (which) {
        case Lit::Faceted:
            return lit("lit", shaders::kLitVertex, shaders::kLitFragment);
        case Lit::Water:
            return lit("water", shaders::kWaterVertex, shaders::kWaterFragment);
        case Lit::Ground:
            break;
    }
    return lit("ground", shaders::kGroundVertex, shaders::kTerrainFragment);
}

LitPrograms::LookUniforms LitPrograms::lookUniforms(const GlProgram& water, const GlProgram& ground) {
    return {water.location("uTime"),       water.location("uHeights"),    water.location("uHasHeights"),
            water.location("uHeightArea"), water.location("uHeightGrid"), ground.location("uWaterAreas"),
            ground.location("uWaterCount")};
}

void LitPrograms::buildLitPrograms(const LookSettings& looks) {
    const int taps = programTaps(looks);
    // The old ones go first, so two sets are never held at once.
    lit_.reset();
    water_.reset();
    groundProgram_.reset();
    lit_ = buildLit(Lit::Faceted, taps, looks.detail);
    water_ = buildLit(Lit::Water, taps, looks.detail);
    groundProgram_ = buildLit(Lit::Ground, taps, looks.detail);
    look_ = lookUniforms(water_->program, groundProgram_->program);
    builtTaps_ = taps;
    builtDetail_ = looks.detail;
}

void LitPrograms::swapLit(LitSet& other) {
    std::swap(lit_, other.lit);
    std::swap(water_, other.water);
    std::swap(groundProgram_, other.ground);
    std::swap(look_, other.look);
    std::swap(builtTaps_, other.taps);
    std::swap(builtDetail_, other.detail);
}

bool LitPrograms::built(const LookSettings& looks) const {
    return lit_ && programTaps(looks) == builtTaps_ && looks.detail == builtDetail_;
}

bool LitPrograms::ready(const LookSettings& next) const {
    return built(next) || (aheadStep_ >= aheadSteps_ && ahead_.lit && ahead_.taps == programTaps(next) &&
                           ahead_.detail == next.detail);
}

void LitPrograms::prepare(const std::optional<LookSettings>& next) {
    if (next && !built(*next)) {
        if (ahead_.taps != programTaps(*next) || ahead_.detail != next->detail) {
            ahead_ = {};
            ahead_.taps = programTaps(*next);
            ahead_.detail = next->detail;
            aheadStep_ = 0;
        }
        aheadLooks_ = *next;
        return;
    }
    ahead_ = {};
    aheadStep_ = aheadSteps_;
    releaseCompiler();
}

void LitPrograms::releaseCompiler() {
    if (!compilerHeld_) return;
    // Every program is built (the user interface's before ours): the compiler's library of
    // built-in functions, some 6 MB on a software driver, can go. A look that needs new
    // programs later builds it again, in a few milliseconds.
    glReleaseShaderCompiler();
    compilerHeld_ = false;
}

int LitPrograms::prepareStep() {
    if (aheadStep_ >= aheadSteps_) return -1;
    const int step = aheadStep_++;
    if (step < kBuildSteps) {
        // A program a frame: the first may have the compiler load its library again.
        compilerHeld_ = true;
        if (step == 0) ahead_.lit = buildLit(Lit::Faceted, ahead_.taps, ahead_.detail);
        if (step == 1) ahead_.water = buildLit(Lit::Water, ahead_.taps, ahead_.detail);
        if (step == 2) {
            ahead_.ground = buildLit(Lit::Ground, ahead_.taps, ahead_.detail);
            ahead_.look = lookUniforms(ahead_.water->program, ahead_.ground->program);
            releaseCompiler();  // nothing more to build until the looks change again
        }
    }
    return step;
}

void LitPrograms::setLooks(const LookSettings& looks) {
    if (!built(looks)) {
        if (ahead_.taps == programTaps(looks) && ahead_.detail == looks.detail && aheadStep_ >= kBuildSteps) {
            swapLit(ahead_);  // built ahead: only the old ones go
            ahead_ = {};
        } else {
            buildLitPrograms(looks);
            compilerHeld_ = true;
        }
    }
}

}  // namespace mf
