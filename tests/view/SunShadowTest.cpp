#include <gtest/gtest.h>

#include <cmath>

#include "view/SunShadow.h"

namespace mf {
namespace {

constexpr Vec3 kSun{0.45f, 0.6f, 0.62f};
constexpr float kHalf = 30.0f;
constexpr int kMap = 1024;

TEST(SunShadow, TheFocusAndTheBoxAroundItLandInTheMap) {
    const Vec3 focus{12, 1, -40};
    Mat4 m = sunViewProj(kSun, focus, kHalf, kMap);
    Vec3 centre = m.transformPoint(focus);
    EXPECT_LT(std::abs(centre.x), 2.0f / kMap * 1.01f);  // within a texel of the middle
    EXPECT_LT(std::abs(centre.y), 2.0f / kMap * 1.01f);
    EXPECT_LT(std::abs(centre.z), 1.0f);
    // A point 25 m away on the ground is still inside; one 80 m away is not.
    Vec3 near = m.transformPoint(focus + Vec3{25, 0, 0});
    Vec3 far = m.transformPoint(focus + Vec3{80, 0, 0});
    EXPECT_LT(std::abs(near.x), 1.0f);
    EXPECT_GT(std::max(std::abs(far.x), std::abs(far.y)), 1.0f);
}

TEST(SunShadow, ThingsFurtherAlongTheRaysLieDeeper) {
    Mat4 m = sunViewProj(kSun, {}, kHalf, kMap);
    EXPECT_LT(m.transformPoint(kSun * 5.0f).z, m.transformPoint({}).z) << "nearer the sun, nearer in depth";
}

TEST(SunShadow, AMovingFocusMovesTheMapInWholeTexels) {
    // However the camera drifts, a fixed world point falls on the same place within a texel:
    // its position in texels keeps the same fraction.
    const Vec3 world{3, 0, 7};
    auto texelFraction = [&](Vec3 focus) {
        Vec3 p = sunViewProj(kSun, focus, kHalf, kMap).transformPoint(world);
        float tx = (p.x * 0.5f + 0.5f) * kMap, ty = (p.y * 0.5f + 0.5f) * kMap;
        return Vec3{tx - std::floor(tx), ty - std::floor(ty), 0};
    };
    Vec3 first = texelFraction({0, 0, 0});
    for (Vec3 focus : {Vec3{0.013f, 0, 0}, Vec3{1.7f, 0.2f, -3.31f}, Vec3{-9.05f, 0, 12.4f}}) {
        Vec3 f = texelFraction(focus);
        auto wrapped = [](float d) { return d - std::round(d); };  // 0.99 and 0.01 are 0.02 apart
        EXPECT_NEAR(wrapped(f.x - first.x), 0.0f, 0.02f);
        EXPECT_NEAR(wrapped(f.y - first.y), 0.0f, 0.02f);
    }
}

TEST(SunShadow, TheVisibleWindowHoldsWhatTheCameraSeesAndNoMore) {
    // A follow camera a few metres behind and above the focus, looking past it along +z.
    const Vec3 focus{4, 0, -6}, eye = focus + Vec3{0, 3, -6};
    const Mat4 view = Mat4::perspective(60.0f, 16.0f / 9.0f, 0.1f, 400.0f) *
                      Mat4::lookAt(eye, focus + Vec3{0, 0, 10}, {0, 1, 0});
    const Mat4 sun = sunViewProj(kSun, focus, kHalf, kMap);
    MapWindow window = visibleWindow(sun, view);
    ASSERT_FALSE(window.empty());
    // Ground points ahead of the camera in the map land inside; the ground well behind it is left out.
    for (Vec3 p : {focus, focus + Vec3{8, 0, 12}, focus + Vec3{-8, 0, 20}, eye + Vec3{0, -3, 1}}) {
        Vec3 m = sun.transformPoint(p);
        EXPECT_GE(m.x, window.x0);
        EXPECT_LE(m.x, window.x1);
        EXPECT_GE(m.y, window.y0);
        EXPECT_LE(m.y, window.y1);
    }
    EXPECT_LT((window.x1 - window.x0) * (window.y1 - window.y0), 4.0f * 0.8f) << "a part of the map";
    Vec3 behind = sun.transformPoint(eye + Vec3{0, -3, -25});
    EXPECT_FALSE(behind.x >= window.x0 && behind.x <= window.x1 && behind.y >= window.y0 &&
                 behind.y <= window.y1);

    // Looking straight down at the focus from high up sees only a patch of the map.
    const Mat4 down =
        Mat4::perspective(30.0f, 1.0f, 0.1f, 60.0f) * Mat4::lookAt(focus + Vec3{0, 50, 0}, focus, {0, 0, 1});
    MapWindow patch = visibleWindow(sun, down);
    EXPECT_LT((patch.x1 - patch.x0) * (patch.y1 - patch.y0), 4.0f);
}

}  // namespace
}  // namespace mf
