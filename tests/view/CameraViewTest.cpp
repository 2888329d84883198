#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneNode.h"
#include "view/DrawFrame.h"
#include "view/MeshData.h"

namespace mf {
namespace {

struct Ndc {
    float x, y;
};

Ndc project(const Mat4& viewProj, Vec3 p) {
    float w = viewProj.at(3, 0) * p.x + viewProj.at(3, 1) * p.y + viewProj.at(3, 2) * p.z + viewProj.at(3, 3);
    Vec3 clip = viewProj.transformPoint(p);
    return {clip.x / w, clip.y / w};
}

// A follow camera as the scenes pose it: behind and above, tipped down, turned by `yaw`.
struct CameraCase {
    const char* name;
    Vec3 euler;
    friend void PrintTo(const CameraCase& c, std::ostream* out) { *out << c.name; }
};

class CameraView : public testing::TestWithParam<CameraCase> {
protected:
    CameraView() : camera("Camera", "", true, nullptr) {
        camera.setLocalPosition({3, 4, -6});
        camera.setLocalEulerAngles(GetParam().euler);
        viewProj = Mat4::perspective(60, 16.0f / 9.0f, 0.1f, 400.0f) * cameraView(camera, camera.position());
    }
    Vec3 ahead(Vec3 offset) const {
        return camera.position() + camera.transformDirection({0, 0, 8}) + offset;
    }

    SceneNode camera;
    Mat4 viewProj;
};

TEST_P(CameraView, RightIsOnTheScreensRight) {
    // The stick's right moves the player along the camera's +x: it must go right on screen.
    Ndc centre = project(viewProj, ahead({}));
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_GT(project(viewProj, ahead(camera.transformDirection({1, 0, 0}))).x, 0.1f);
    EXPECT_LT(project(viewProj, ahead(camera.transformDirection({-1, 0, 0}))).x, -0.1f);
    EXPECT_GT(project(viewProj, ahead(camera.transformDirection({0, 1, 0}))).y, 0.1f);
}

TEST_P(CameraView, TurningRightHeadsToTheScreensRight) {
    // A crocodile in front of the camera, facing away from it, turned by positive yaw.
    SceneNode crocodile("Crocodile", "Player", true, nullptr);
    crocodile.setLocalEulerAngles({0, camera.localEulerAngles().y + 30, 0});
    Vec3 nose = ahead({}) + crocodile.transformDirection({0, 0, 2});
    EXPECT_GT(project(viewProj, nose).x, project(viewProj, ahead({})).x + 0.05f);
}

TEST_P(CameraView, OutwardFacesWindClockwiseOnScreen) {
    // The renderer culls with clockwise front faces; the box face turned toward the camera
    // must be one of them, or the world draws inside out.
    Mat4 model = Mat4::translation(ahead({}));
    Vec3 toCamera = camera.position() - ahead({});
    MeshData box = makePrimitive("box");
    int seen = 0;
    for (size_t i = 0; i < box.indices.size(); i += 3) {
        const MeshVertex& a = box.vertices.at(box.indices[i]);
        if (dot(a.normal, toCamera.normalized()) < 0.3f) continue;
        Ndc p = project(viewProj, model.transformPoint(a.position));
        Ndc q = project(viewProj, model.transformPoint(box.vertices.at(box.indices[i + 1]).position));
        Ndc r = project(viewProj, model.transformPoint(box.vertices.at(box.indices[i + 2]).position));
        float area = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        EXPECT_LT(area, 0.0f) << "triangle " << i / 3;
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraView,
                         testing::Values(CameraCase{"AlongZ", {0, 0, 0}},
                                         CameraCase{"TippedDown", {20, 0, 0}},
                                         CameraCase{"TurnedRight", {15, 90, 0}},
                                         CameraCase{"TurnedBack", {25, -150, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MinimapView, EastIsRightAndNorthIsUp) {
    Vec3 centre{40, 2, -12};
    Mat4 viewProj = minimapViewProj(centre, 30);
    Ndc middle = project(viewProj, centre);
    EXPECT_NEAR(middle.x, 0.0f, 1e-4f);
    EXPECT_NEAR(middle.y, 0.0f, 1e-4f);
    Ndc east = project(viewProj, centre + Vec3{15, 0, 0});
    Ndc north = project(viewProj, centre + Vec3{0, 0, 15});
    EXPECT_NEAR(east.x, 0.5f, 1e-4f);
    EXPECT_NEAR(east.y, 0.0f, 1e-4f);
    EXPECT_NEAR(north.x, 0.0f, 1e-4f);
    EXPECT_NEAR(north.y, 0.5f, 1e-4f);
}

// Turned with a camera that heads east (and tips down): east at the top, the camera's right
// (south) on the right, so left on the screen is left on the map.
TEST(MinimapView, TurnsWithTheCameraSoItsRightIsTheMapsRight) {
    Vec3 centre{40, 2, -12};
    Mat4 viewProj = minimapViewProj(centre, 30, Vec3{1, -0.5f, 0});
    Ndc ahead = project(viewProj, centre + Vec3{15, 0, 0});
    Ndc right = project(viewProj, centre + Vec3{0, 0, -15});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
    EXPECT_NEAR(right.x, 0.5f, 1e-4f);
    EXPECT_NEAR(right.y, 0.0f, 1e-4f);
    Ndc down = project(minimapViewProj(centre, 30, Vec3{0, -1, 0}), centre + Vec3{0, 0, 15});
    EXPECT_NEAR(down.y, 0.5f, 1e-4f) << "a camera looking straight down keeps the map north-up";
}

// The map follows the crocodile but stops where its view would pass the ground's edge.
TEST(MinimapView, ItsCentreKeepsTheViewOnTheGround) {
    const GroundArea wide{10, -20, 50, 50};           // x from -40 to 60, z from -70 to 30
    const float reach13 = 30 * 4 / std::sqrt(10.0f);  // a square turned to (1, 3) reaches this far
    struct Case {
        const char* what;
        Vec3 followed;
        GroundArea ground;
        Vec3 up;
        Vec3 expected;
    };
    const Case table[] = {
        {"well inside: on the followed point", {12, 3, -25}, wide, {0, 0, 1}, {12, 3, -25}},
        {"near the east edge", {50, 3, -25}, wide, {0, 0, 1}, {30, 3, -25}},
        {"turned a little: the view reaches further", {45, 3, -25}, wide, {1, 0, 3}, {60 - reach13, 3, -25}},
        {"in the south-west corner: the crocodile kept in from the frame",
         {-39, 1, -69},
         wide,
         {0, 0, 1},
         {-15, 1, -45}},
        {"the same corner with the camera heading south", {-39, 1, -69}, wide, {0, -0.3f, -1}, {-15, 1, -45}},
        {"turned halfway: the crocodile stays in from the frame",
         {55, 3, -25},
         wide,
         {1, 0, 1},
         {55 - 24 * std::sqrt(2.0f), 3, -25}},
        {"narrower than the view across: its middle that way",
         {5, 0, -5},
         {0, 2, 20, 40},
         {0, 0, 1},
         {0, 0, -5}},
    };
    for (const Case& c : table) {
        const Vec3 centre = minimapCentre(c.followed, c.ground, 30, c.up);
        EXPECT_NEAR(centre.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(centre.y, c.expected.y, 1e-4f) << c.what;
        EXPECT_NEAR(centre.z, c.expected.z, 1e-4f) << c.what;
        const Ndc crocodile = project(minimapViewProj(centre, 30, c.up), c.followed);
        EXPECT_LE(std::abs(crocodile.x), 0.8f + 1e-4f) << c.what << ": the crocodile on the map";
        EXPECT_LE(std::abs(crocodile.y), 0.8f + 1e-4f) << c.what << ": the crocodile on the map";
    }
}

}  // namespace
}  // namespace mf
