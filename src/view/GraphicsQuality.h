#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mf {

// How much the 3D view spends on its looks. Low: no shadow map (blob shadows only), no
// multisampling, plain ground and water, the view drawn at three quarters of the pixels;
// medium: a 1024 shadow map, one filtered tap, noise in the ground and ripples, no
// multisampling (on a software renderer even 2x costs nearly what 4x does); high: a 2048 map,
// four filtered taps, 4x multisampling.
enum class GraphicsQuality { Low, Medium, High };

struct LookSettings {
    int shadowMapSize = 0;   // 0: no shadow map
    int shadowTaps = 0;      // filtered lookups per pixel
    int msaaSamples = 0;     // 0: none
    bool detail = false;     // noise in the ground's colour and ripples on the water
    float viewScale = 1.0f;  // of the window's pixels the 3D view is drawn at, then stretched
};

LookSettings looksFor(GraphicsQuality quality);
const char* qualityName(GraphicsQuality quality);
// "low", "medium" or "high"; nothing for any other text ("auto" included).
std::optional<GraphicsQuality> parseQuality(const std::string& text);

// The automatic choice: starts at medium, so a slow machine never holds high's multisampled
// targets and large shadow map. It is fed only frames that film the world (a splash or a
// bare panel says nothing of what a level costs). Its first verdict may step up to high when
// medium's typical frame says high fits the budget too; after that it only steps down, while
// the typical frame of a second takes longer than the budget: high to medium, to low, then
// the 3D view at fewer pixels, a step at a time, down to half the window's resolution. So a
// light menu that chose high still gives way when a heavy level does not fit, and the look
// never flickers back up. Each step waits a few frames (loading hitches and the first draws'
// shader builds) and measures about a second, however slow the frames are; frames far over
// the budget are a verdict after a quarter of that, so a level that opens at a look it cannot
// afford does not stutter for a whole second first.
class AutoQuality {
public:
    static constexpr int kWarmupFrames = 10;         // loading hitches, first uploads and shader builds
    static constexpr int kMeasuredFrames = 60;       // about a second at the target rate...
    static constexpr double kMeasureMs = 1000.0;     // ...or a second of slower frames
    static constexpr int kFewestFrames = 8;          // never a verdict on a hitch or two
    static constexpr double kGlanceMs = 250.0;       // enough of frames far over the budget...
    static constexpr double kFarOverMs = 21.0;       // ...that is, half as long again as it
    static constexpr double kBudgetMs = 14.0;        // typical, so the slow ones stay within 60 Hz's 16.7
    static constexpr float kViewScaleStep = 0.125f;  // below low: of the window's pixels, each step
    static constexpr float kLeastViewScale = 0.5f;   // fewer would blur the prey out of sight

    // Feeds one world frame's time; returns true when this frame changed the quality. A step
    // down waits until the renderer has `nextReady` (its programs built beforehand, so that
    // the step itself costs no long frame); meanwhile each frame is a chance to take it.
    bool addFrame(double milliseconds, bool nextReady = true);
    GraphicsQuality quality() const { return quality_; }
    // What the chosen quality spends, with the view's scale of the steps below low.
    LookSettings looks() const;
    // What a step down would spend; nothing at the floor.
    std::optional<LookSettings> nextLooks() const;
    // A verdict wants to step down and waits for the next looks to be ready.
    bool stepWaiting() const { return waiting_; }
    // The last verdict kept the looks, and nothing was hidden since: a new scene may be dearer.
    bool settled() const { return settled_; }
    // A frame that films nothing (a loading panel): what comes next is not judged yet.
    void hidden() { settled_ = false; }
    // Nothing cheaper is left: low at the least view scale.
    bool atFloor() const { return quality_ == GraphicsQuality::Low && viewScale_ <= kLeastViewScale; }

private:
    bool stepDown();

    GraphicsQuality quality_ = GraphicsQuality::Medium;
    bool judged_ = false;   // the first verdict, the only one that may step up, is in
    bool waiting_ = false;  // a step down is due
    bool settled_ = false;
    float viewScale_ = 1.0f;  // once at low: the scale it has stepped down to
    int skipped_ = 0;
    std::vector<double> frames_;
    double measuredMs_ = 0.0;
};

}  // namespace mf
