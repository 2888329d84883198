/*
 * Checks that clearLineOfSight takes small shapes standing between the lens and the followed point
 * out of a frame. Each test builds a frame through filmedFrame, adds meshes, lets the call edit
 * the frame in place, and then looks at what is left in its mesh list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "view/LineOfSight.h"
#include "view/ModelLibrary.h"

namespace mf {
namespace {

// The lens 6 m behind and 2 m over the crocodile at the origin, looking at it.
DrawFrame filmedFrame() {
    // The sight line drops from y 2 at z -6 to y 0 at z 0, so it passes y 1 at z -3 and y 1.5 at z
    // -4.5; the cases below are placed by these heights.
    DrawFrame frame;
    frame.shot = CameraShot{};
    frame.shot->eye = {0, 2, -6};
    frame.focus = Vec3{0, 0, 0};
    return frame;
}

MeshDraw shape(const std::string& kind, Vec3 at, Vec3 size) {
    return {kind, nullptr, Mat4::pose(at, {}, size), Color::white()};
}

bool kept(const DrawFrame& frame, Vec3 at) {
    // The mesh's own origin lands exactly on its position, whatever its size, so exact equality is
    // enough to find it.
    return std::any_of(frame.meshes.begin(), frame.meshes.end(),
                       [&](const MeshDraw& m) { return m.world.transformPoint({}) == at; });
}

TEST(LineOfSight, SmallShapesInTheWayAreLeftOutAndEverythingElseStays) {
    struct Case {
        const char* what;
        MeshDraw mesh;
        bool stays;
    };
    const ModelGroup zebraBody{"zebra", "body", {}, {}};
    const ModelGroup* group = &zebraBody;
    const Case cases[] = {
        {"a bush on the line", shape("sphere", {0, 1.2f, -3}, {1.8f, 1.2f, 1.6f}), false},
        {"a flag's pole on the line", shape("box", {0, 1.6f, -4.5f}, {0.1f, 1.5f, 0.1f}), false},
        {"a bush beside the line", shape("sphere", {2.5f, 0.6f, -3}, {1.8f, 1.2f, 1.6f}), true},
        {"a bush behind the crocodile", shape("sphere", {0, 0.6f, 3}, {1.8f, 1.2f, 1.6f}), true},
        {"a bush behind the lens", shape("sphere", {0, 2.2f, -8}, {1.8f, 1.2f, 1.6f}), true},
        {"a boulder on the line", shape("sphere", {0, 1.2f, -3}, {4, 3, 4}), true},
    };
    for (const Case& c : cases) {
        DrawFrame frame = filmedFrame();
        frame.meshes.push_back(c.mesh);
        // Pushed last, so back() finds it whether or not the shape before it was taken out.
        MeshDraw model{{}, group, Mat4::translation({0, 1.0f, -2}), Color::white()};  // on the line too
        frame.meshes.push_back(model);
        clearLineOfSight(frame);
        EXPECT_EQ(kept(frame, c.mesh.world.transformPoint({})), c.stays) << c.what;
        EXPECT_EQ(frame.meshes.back().group, group) << c.what << ": a model (the prey) always stays";
    }
}

TEST(LineOfSight, WithoutAShotOrSomethingFollowedNothingIsLeftOut) {
    DrawFrame unfilmed = filmedFrame();
    unfilmed.shot.reset();
    DrawFrame unfollowed = filmedFrame();
    unfollowed.focus.reset();
    for (DrawFrame* frame : {&unfilmed, &unfollowed}) {
        // The same bush is removed in the test above, so only the missing shot or focus can keep
        // it here.
        frame->meshes.push_back(shape("sphere", {0, 1.2f, -3}, {1.8f, 1.2f, 1.6f}));
        clearLineOfSight(*frame);
        EXPECT_EQ(frame->meshes.size(), 1u);
    }
}

}  // namespace
}  // namespace mf
