/*
 * Opens small JSON scenes and a shipped level in a TestWorld, turns each into a DrawFrame and
 * checks what that frame tells the renderer to draw and which panel areas can be pressed. A test
 * loads a scene, calls extract(), then often changes an object and extracts again, so that the two
 * frames can be compared. One FrameExtractor serves a whole test and carries state from frame to
 * frame, such as the last camera shot, so the order of the extract() calls matters. Expected
 * positions are mostly derived from the live objects or from the numbers in the JSON.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "TestWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "engine/physics/Terrain.h"
#include "platform/PrefStore.h"
#include "view/FrameExtractor.h"

namespace mf {
namespace {

// A small world and a HUD over it, each object there for one thing the frame must read.
constexpr const char* kFixture = R"({"scene": "Fixture", "objects": [
  {"id": "Side", "position": [9, 9, 9], "components": [{"type": "Camera", "fov": 40}]},
  {"id": "Eye", "position": [0, 0.1, -6], "components": [{"type": "Camera", "main": true, "fov": 50}]},
  {"id": "Ground", "components": [{"type": "Terrain", "size": [40, 6, 40], "seed": 3, "hills": 4}]},
  {"id": "Crate", "position": [2, 0, 3], "rotation": [0, 90, 0],
   "components": [{"type": "Mesh", "shape": "box", "size": [2, 1, 1], "color": "#FF000080"}]},
  {"id": "Beast", "position": [-3, 0, 4], "components": [{"type": "Mesh", "model": "zebra"}]},
  {"id": "Gone", "active": false, "components": [{"type": "Mesh", "shape": "sphere"}],
   "children": [{"id": "GoneChild", "components": [{"type": "Mesh", "shape": "sphere"}]}]},
  {"id": "Pond", "position": [0, 0.1, 0], "components": [{"type": "Water", "size": [8, 4], "color": "#3A7CA5"}]},
  {"id": "Hunter", "position": [5, 0, -5], "rotation": [0, 90, 0],
   "components": [{"type": "MapMarker", "shape": "arrow", "color": "#FFDC28", "size": [2.8, 4], "follow": true}]},
  {"id": "Meal", "position": [10, 0, -2], "components": [{"type": "MapMarker", "color": "#E63228", "size": [2.6, 2.6]}]},
  {"id": "Hud", "components": [{"type": "Canvas"}], "children": [
    {"id": "Map", "components": [{"type": "Rect", "anchor": [1, 0], "pivot": [1, 0], "offset": [-20, 20], "size": [200, 200]},
                                 {"type": "MiniMap", "radius": 25, "background": "#335238"},
                                 {"type": "Panel", "color": "#10301880"}]},
    {"id": "Go", "components": [{"type": "Rect", "anchor": [0, 0], "pivot": [0, 0], "offset": [100, 100], "size": [200, 80]},
                                {"type": "Panel", "color": "#2E7D32"},
                                {"type": "Button", "op": "ping", "label": "Go", "shortcut": "confirm"}, {"type": "Probe"}],
     "children": [{"id": "GoText", "components": [{"type": "Text", "text": "Go on", "size": 20, "align": "left"}]}]},
    {"id": "Cover", "components": [{"type": "Rect", "anchor": [0, 0], "pivot": [0, 0], "offset": [250, 100], "size": [100, 80]},
                                   {"type": "Panel", "color": "#000000"}]},
    {"id": "Bar", "components": [{"type": "Rect", "anchor": [0.5, 0], "pivot": [0.5, 0], "offset": [0, 10], "size": [400, 30]},
                                 {"type": "Image", "fill": 0.25, "color": "#FFCC00"},
                                 {"type": "Animation", "clip": "bob"}]},
    {"id": "Pad", "components": [{"type": "Rect", "anchor": [0, 0], "pivot": [0, 0], "offset": [40, 420], "size": [260, 260]},
                                 {"type": "Stick"}]},
    {"id": "JumpBtn", "components": [{"type": "Rect", "anchor": [0, 0], "pivot": [0, 0], "offset": [890, 590], "size": [150, 90]},
                                     {"type": "InputButton", "action": "jump"}]},
    {"id": "Shut", "active": false, "components": [{"type": "Button", "op": "ping"}, {"type": "Probe"}]}]}]})";

// Tolerance for one axis, in world units. The soft shadow's position gets a wider one, because it
// is compared after a chain of parent, spin and model transforms.
constexpr float kEps = 1e-4f;

// Checks the axes one by one, so a failure shows which axis is off. These are EXPECT checks, so
// the test goes on after a miss.
void expectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// GoogleTest builds a new fixture object for each test, so a kept shot or a switched-off touch
// control in one test cannot reach the next.
class FrameExtractorTest : public testing::Test {
protected:
    // Looks up the scene's roots at each call, so a frame taken after openJson() or setActive()
    // shows the new state. Tests that hit or measure panels without passing a canvas rely on the
    // default 1280 by 720 window at scale 1.
    DrawFrame extract(float seconds = 0.0f, UiCanvas canvas = UiCanvas::forWindow(1280, 720, 1.0f)) {
        return extractor.extract(world.engine().scene()->roots(), canvas, seconds);
    }
    Vec3 at(const std::string& id) { return world.object(id).position(); }
    // Turns a direction from the object's own axes into the world's. The position plays no part,
    // so the result can be added to at() to get a point.
    Vec3 ahead(const std::string& id, Vec3 local) {
        return world.object(id).node().transformDirection(local);
    }

    TestWorld world;
    // Reads real models from the content directory, so the tests that show "zebra" need that model
    // to be there.
    FrameExtractor extractor{std::filesystem::path(MF_CONTENT_DIR) / "models"};
};

// Counts the meshes by kind as well as checking their poses, so a drawing that is missing or
// doubled fails too.
TEST_F(FrameExtractorTest, ReadsTheShownWorldWithItsPosesAndColours) {
    world.openJson(kFixture);
    DrawFrame frame = extract();

    int boxes = 0, groups = 0;
    for (const MeshDraw& mesh : frame.meshes) {
        EXPECT_NE(mesh.shape, "sphere") << "a hidden object and its children draw nothing";
        if (mesh.shape == "box") {
            ++boxes;
            // The box's local +x face centre: half its 2 m width along the object's own +x.
            expectNear(mesh.world.transformPoint({0.5f, 0, 0}), at("Crate") + ahead("Crate", {1, 0, 0}),
                       "crate");
            // The alpha is the last pair of the eight hex digits: 80 is 128.
            EXPECT_EQ(mesh.color, (Color{255, 0, 0, 128}));
        }
        // The group pointer tells a model's part from a primitive shape, for which it is null.
        // Each part comes as a mesh of its own.
        if (mesh.group) {
            ++groups;
            EXPECT_EQ(mesh.group->model, "zebra");
            expectNear(mesh.world.transformPoint({}), at("Beast"), "an unposed group sits at its object");
        }
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(groups, static_cast<int>(extractor.models().groups("zebra").size()));
    // Guards the count above: with a model of a single group, drawing just the first group would
    // pass unnoticed.
    EXPECT_GT(groups, 1);

    ASSERT_EQ(frame.grounds.size(), 1u);
    // Compares addresses: the frame points at the component's own grid and holds no copy of it.
    EXPECT_EQ(frame.grounds[0].grid, &world.component<Terrain>("Ground").grid());
    ASSERT_EQ(frame.water.size(), 1u);
    // The water is a unit square scaled to its size, so the local corner (0.5, 0.5) of an 8 by 4
    // pond lies 4 along x and 2 along z from its middle.
    expectNear(frame.water[0].world.transformPoint({0.5f, 0, 0.5f}), at("Pond") + Vec3{4, 0, 2},
               "water corner");
    // A colour of six hex digits comes out fully opaque, with alpha 255.
    EXPECT_EQ(frame.water[0].color, (Color{0x3A, 0x7C, 0xA5, 255}));
}

TEST_F(FrameExtractorTest, AModelsSoftShadowTurnsAsTheModelIsShown) {
    // The menu's carousel: a spinning stage carries a model standing a little off its middle.
    world.openJson(R"({"scene": "Stage", "objects": [
      {"id": "Stage", "position": [1, 0, 2], "components": [{"type": "Animation", "clip": "spin"}], "children": [
        {"id": "Rider", "position": [0, 0, 3], "rotation": [0, 45, 0],
         "components": [{"type": "Mesh", "model": "zebra"}]}]}]})");
    // The first time shows the start of the clip; the later ones catch a shadow that ignores the
    // parent's spin or its own offset from the stage's middle.
    for (float seconds : {0.0f, 1.5f, 4.0f}) {
        DrawFrame frame = extract(seconds);
        // One shadow for the whole model, although the model is drawn as several groups.
        ASSERT_EQ(frame.standing.size(), 1u);
        const Standing& shadow = frame.standing[0];
        // Where the model's origin and its forward end up in the frame it draws.
        const MeshDraw& part = *std::find_if(frame.meshes.begin(), frame.meshes.end(),
                                             [](const MeshDraw& m) { return m.group != nullptr; });
        const Mat4 shown = part.world;
        const Vec3 origin = shown.transformPoint({});
        // Subtracting the moved origin cancels the translation and leaves just the turned and
        // scaled forward axis.
        Vec3 facing = shown.transformPoint({0, 0, 1}) - origin;
        // Divides by the length on the ground plane, which removes the model's scale, so the
        // result can be compared with a unit direction.
        facing = facing * (1.0f / std::sqrt(facing.x * facing.x + facing.z * facing.z));
        EXPECT_NEAR(shadow.at.x, origin.x, 1e-3f) << seconds << " s";
        EXPECT_NEAR(shadow.at.z, origin.z, 1e-3f) << seconds << " s";
        // Compares directions and not angles, because yaws a full turn apart, such as 45 and 405
        // degrees, face the same way.
        expectNear(Mat4::rotationEuler({0, shadow.yaw, 0}).transformDirection({0, 0, 1}), facing,
                   "the shadow faces the way the model is shown");
    }
}

// Three steps with one extractor: a camera in view, all cameras hidden, then another scene. The
// times 1, 2 and 3 tell a fresh shot from a kept one.
TEST_F(FrameExtractorTest, FilmsFromTheMainCameraClearOfTheGroundAndKeepsTheShotWhileItIsHidden) {
    world.openJson(kFixture);
    DrawFrame frame = extract(1.0f);
    ASSERT_TRUE(frame.shot);
    EXPECT_EQ(frame.shot->fov, 50.0f) << "the main camera, though another comes first";
    // The camera is placed at y 0.1, yet the shot is expected 0.6 above the terrain's height at
    // its x and z, which are left unchanged.
    const float ground = world.component<Terrain>("Ground").heightAt(0, -6);
    expectNear(frame.shot->eye, {0, ground + 0.6f, -6}, "lifted clear of the hill under it");

    // Both cameras have to go, or the scene would still hold an active one to film from.
    world.object("Eye").setActive(false);
    world.object("Side").setActive(false);
    DrawFrame hidden = extract(2.0f);
    ASSERT_TRUE(hidden.shot) << "the level stays seen from where the camera last was";
    expectNear(hidden.shot->eye, frame.shot->eye, "kept eye");
    // The kept shot holds its old time as well: the frame was asked for at 2 seconds, but the shot
    // still says 1.
    EXPECT_EQ(hidden.shot->seconds, 1.0f) << "still water while hidden";

    // The same extractor goes on to a scene without a camera, so a shot still present here could
    // come only from the scene before.
    world.openJson(R"({"scene": "Empty", "objects": []})");
    EXPECT_FALSE(extract(3.0f).shot) << "nothing of an ended scene stays";
}

// The fixture with covering panels over it: a translucent fade and an opaque loading panel.
std::string withCovers() {
    std::string scene = kFixture;
    // The last "]}" in the fixture closes the object list and the scene itself. Inserting before
    // it, with a leading comma, appends both canvases as further objects. The fixture must
    // therefore go on ending in exactly these characters.
    scene.insert(scene.rfind("]}"), R"(,
      {"id": "Fade", "components": [{"type": "Canvas"}], "children": [
        {"id": "FadePanel", "components": [{"type": "Panel", "color": "#0B1F1480", "cover": true}]}]},
      {"id": "Loading", "active": false, "components": [{"type": "Canvas"}], "children": [
        {"id": "LoadingPanel", "components": [{"type": "Panel", "color": "#0B1F14", "cover": true}]}]})");
    return scene;
}

TEST_F(FrameExtractorTest, AnOpaqueCoverHidesTheWholeWorldAndATranslucentOneDoesNot) {
    world.openJson(withCovers());
    DrawFrame seen = extract(1.0f);
    // The fade is marked as a cover as well, but its alpha is 128, so it neither hides the world
    // nor fills the frame's cover.
    EXPECT_TRUE(seen.shot && !seen.meshes.empty() && !seen.grounds.empty())
        << "a fade lets the world through";
    EXPECT_FALSE(seen.cover);

    // The loading panel starts inactive, so the first frame and this one differ in that one
    // object.
    world.object("Loading").setActive(true);
    DrawFrame covered = extract(2.0f);
    EXPECT_FALSE(covered.shot);
    ASSERT_TRUE(covered.cover);
    EXPECT_TRUE(covered.cover->color == (Color{0x0B, 0x1F, 0x14, 255}));
    EXPECT_TRUE(covered.meshes.empty() && covered.grounds.empty() && covered.water.empty());
    // The fixture's panels and the fade are still listed, and the loading panel adds to them; a
    // cover that cut the list down would fail here.
    EXPECT_GT(covered.panels.paints.size(), seen.panels.paints.size()) << "the panels still paint";

    world.object("Loading").setActive(false);
    DrawFrame after = extract(3.0f);
    ASSERT_TRUE(after.shot) << "the world comes back with the cover gone";
    // The new time proves a freshly taken shot; one kept from the first frame would say 1.
    EXPECT_EQ(after.shot->seconds, 3.0f);
}

// Pins the exact paint list first, then uses fixed positions in it for the details, so a new panel
// in the fixture shifts the indices below.
TEST_F(FrameExtractorTest, LaysOutThePanelsInDrawingOrderWithTheirHitAreas) {
    world.openJson(kFixture);
    using K = PanelPaint::Kind;
    // Within one object the fill comes first, then the button, its caption and its key cap.
    // Children follow their parent, and later siblings come after both. The inactive "Shut" leaves
    // no entry.
    const std::vector<std::pair<K, std::string>> order = {
        {K::Fill, "Map"},  {K::Fill, "Go"},         {K::Button, "Go"},     {K::Caption, "Go"},
        {K::KeyCap, "Go"}, {K::Label, "GoText"},    {K::Fill, "Cover"},    {K::Bar, "Bar"},
        {K::Stick, "Pad"}, {K::Control, "JumpBtn"}, {K::KeyCap, "JumpBtn"}};
    // The second round doubles the window to 2560 by 1440, and every rectangle, text size and hit
    // point must double with it.
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        PanelFrame panels = extract(0.0f, UiCanvas::forWindow(1280 * scale, 720 * scale, 1.0f)).panels;
        // Stops here on a wrong count, since the indexing below would run past the end of a
        // shorter list.
        ASSERT_EQ(panels.paints.size(), order.size());
        for (size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(panels.paints[i].kind, order[i].first) << i;
            EXPECT_EQ(panels.paints[i].id, order[i].second) << i;
        }
        EXPECT_EQ(panels.paints[4].text, "confirm") << "a button's cap names its shortcut";
        EXPECT_EQ(panels.paints[10].text, "jump") << "a control's cap names its action";
        const PanelPaint& label = panels.paints[5];
        EXPECT_EQ(label.text, "Go on");
        EXPECT_EQ(label.align, TextAlign::Left);
        EXPECT_FLOAT_EQ(label.textSize, 20 * scale);
        EXPECT_FLOAT_EQ(label.rect.x, 100 * scale) << "a text without a Rect fills its parent";
        EXPECT_FLOAT_EQ(label.rect.w, 200 * scale);
        // A fill is a share of the bar, so it stays 0.25 at both scales.
        EXPECT_FLOAT_EQ(panels.paints[7].fill, 0.25f);

        // Takes points in the fixture's own units and scales them to the window in use.
        auto pt = [scale](float x, float y) { return UiPoint{x * scale, y * scale}; };
        // "Go" covers x 100 to 300 and y 100 to 180, so this point is inside it and left of
        // "Cover", which starts at x 250. The point at x 260 further down lies in both.
        const ShownButton* go = panels.buttonAt(pt(150, 140));
        ASSERT_TRUE(go);
        EXPECT_EQ(go->node.lock()->id(), "Go");
        EXPECT_EQ(go->shortcut, "confirm");
        EXPECT_TRUE(panels.buttonAt(pt(110, 110))) << "its own text does not cover a button";
        EXPECT_FALSE(panels.buttonAt(pt(260, 140))) << "a panel drawn later covers it";
        EXPECT_EQ(panels.buttons.size(), 1u) << "a hidden button is not there to press";
        // "JumpBtn" spans x 890 to 1040 and y 590 to 680. The stick's pad spans x 40 to 300 and y
        // 420 to 680, so (170, 550) is its middle and this point is well outside it.
        const ShownControl* jump = panels.controlAt(pt(960, 630));
        ASSERT_TRUE(jump);
        EXPECT_EQ(jump->action, "jump");
        EXPECT_TRUE(panels.controlShown("jump"));
        EXPECT_FALSE(panels.controlShown("crouch"));
        EXPECT_TRUE(panels.stickAt(pt(170, 550)));
        EXPECT_FALSE(panels.stickAt(pt(960, 630)));
    }
}

TEST_F(FrameExtractorTest, OnADesktopTheTouchControlsShowAsKeyHintsThatTakeNoPresses) {
    world.openJson(kFixture);
    // The switch belongs to the extractor, not to the scene, and has to be set before the frame is
    // taken.
    extractor.drawTouchControls(false);
    PanelFrame panels = extract().panels;
    std::vector<std::string> hints;
    for (const PanelPaint& p : panels.paints) {
        EXPECT_NE(p.kind, PanelPaint::Kind::Stick);
        EXPECT_NE(p.kind, PanelPaint::Kind::Control);
        // Joins object, key name and wording into one string, so a single comparison checks all
        // three and their order.
        if (p.kind == PanelPaint::Kind::TouchHint) hints.push_back(p.id + " " + p.text + " " + p.detail);
    }
    EXPECT_EQ(hints, (std::vector<std::string>{"Pad move Steer", "JumpBtn jump Jump"}));
    EXPECT_TRUE(panels.stick) << "the stick stays shown, so the movement keys work";
    EXPECT_TRUE(panels.controlShown("jump")) << "and so does the jump key";
    // The same points that hit the stick and the jump control in the layout test find nothing
    // here.
    EXPECT_FALSE(panels.stickAt({170, 550})) << "nothing there for the pointer";
    EXPECT_FALSE(panels.controlAt({960, 630}));
}

// A label row shows once its value differs from its unset text; a bar in its last stretch warns.
TEST_F(FrameExtractorTest, LabelsWaitForTheirValueAndALowBarWarns) {
    world.openJson(
        R"({"scene": "Hud", "objects": [{"id": "Hud", "components": [{"type": "Canvas"}], "children": [
      {"id": "Row", "components": [{"type": "ShowWhenSet", "value": "Value", "unset": "-"}], "children": [
        {"id": "Label", "components": [{"type": "Text", "text": "Countdown"}]},
        {"id": "Value", "components": [{"type": "Text", "text": "-"}]}]},
      {"id": "Low", "components": [{"type": "Image", "fill": 0.15}, {"type": "LowFillWarning", "below": 0.2}]},
      {"id": "High", "components": [{"type": "Image", "fill": 0.25}, {"type": "LowFillWarning", "below": 0.2}]},
      {"id": "Empty", "components": [{"type": "Image", "fill": 0}, {"type": "LowFillWarning", "below": 0.2}]}]}]})");
    // Takes a new frame at every call, so the second use sees the text set in between.
    auto shown = [&] {
        std::vector<std::string> seen;
        // Looping over a member of the returned frame keeps the whole temporary frame alive until
        // the loop ends.
        for (const PanelPaint& p : extract().panels.paints)
            seen.push_back(p.id + (p.kind == PanelPaint::Kind::Bar && p.warn ? " warn" : ""));
        return seen;
    };
    // With a limit of 0.2, a fill of 0.15 warns and 0.25 does not. A fill of 0 is below the limit
    // too, but an empty bar gives no warning. The row is left out with both its texts while the
    // value equals "-".
    EXPECT_EQ(shown(), (std::vector<std::string>{"Low warn", "High", "Empty"}));
    world.component<Text>("Value").setText("5");
    EXPECT_EQ(shown(), (std::vector<std::string>{"Label", "Value", "Low warn", "High", "Empty"}));
}

TEST_F(FrameExtractorTest, PanelAnimationsMoveTheirRect) {
    world.openJson(kFixture);
    // Entry 7 is the bar, the one panel in the fixture with an animation. At time 0 the sine is 0,
    // so this is its resting place.
    const float rest = extract(0.0f).panels.paints[7].rect.y;
    const float quarterTurn = std::numbers::pi_v<float> / 6.0f;  // sin(3 t) = 1
    // At pi / 6 seconds the sine of 3 t is at its peak, so the bar is moved by the full 6 units.
    EXPECT_NEAR(extract(quarterTurn).panels.paints[7].rect.y, rest + 6.0f, kEps);
}

TEST_F(FrameExtractorTest, TheMinimapCentresOnTheFollowedMarkerAndPointsItsArrow) {
    world.openJson(kFixture);
    DrawFrame frame = extract();
    ASSERT_TRUE(frame.map);
    const MapFrame& map = *frame.map;
    // Anchored and pivoted at the right edge: 1280 less the offset of 20 and the width of 200
    // gives 1060.
    EXPECT_FLOAT_EQ(map.rect.x, 1060);
    EXPECT_FLOAT_EQ(map.rect.y, 20);
    EXPECT_FLOAT_EQ(map.radius, 25);
    EXPECT_EQ(map.background, (Color{0x33, 0x52, 0x38, 255}));
    // The fixture's ground (40 m) is narrower than the map (50 m): it shows all of it.
    expectNear(map.centre, {0, at("Hunter").y, 0}, "centre");
    // Markers keep the scene's order, so the followed "Hunter" is first and "Meal" second.
    ASSERT_EQ(map.markers.size(), 2u);
    const MeshDraw& arrow = map.markers[0];
    EXPECT_EQ(arrow.shape, "cone");
    EXPECT_EQ(arrow.color, (Color{0xFF, 0xDC, 0x28, 255}));
    // A cone's tip is along its local +y, which must end up along the object's +z. Normalizing
    // takes out the marker's size.
    Vec3 tip = arrow.world.transformDirection({0, 1, 0}).normalized();
    expectNear(tip, ahead("Hunter", {0, 0, 1}), "the arrow points the way its object faces");
    const MeshDraw& dot = map.markers[1];
    EXPECT_EQ(dot.shape, "cylinder");
    Vec3 meal = at("Meal");
    // The marker keeps its object's x and z but takes a fixed height of 150, whatever the object's
    // own height.
    expectNear(dot.world.transformPoint({}), {meal.x, 150, meal.z}, "dots float above the world");
    EXPECT_NEAR(dot.world.transformDirection({1, 0, 0}).length(), 2.6f, kEps);
    EXPECT_GT(arrow.world.transformPoint({}).y, 150.0f) << "arrows over dots";

    world.object("Map").setActive(false);
    DrawFrame hidden = extract();
    EXPECT_FALSE(hidden.map);
    EXPECT_FALSE(hidden.panels.minimap);
}

// Level 3 as the player meets it: three prey marked around the crocodile it follows.
TEST_F(FrameExtractorTest, AShippedLevelShowsItsPreyAndCrocodileOnTheMap) {
    // Chosen before the scene is opened, so that the scene starts with this level.
    world.prefs().setInt("levelNumber", 3);
    world.open("GamePlay");
    world.frame();
    ASSERT_TRUE(world.click("lvlStart"));
    world.frame();
    DrawFrame frame = extract();
    ASSERT_TRUE(frame.shot);
    ASSERT_TRUE(frame.map);
    int dots = 0, arrows = 0;
    // The conditional picks which counter to raise. Every marker that is not a cone counts as a
    // dot, so an unexpected shape would show up in the dots.
    for (const MeshDraw& marker : frame.map->markers) (marker.shape == "cone" ? arrows : dots)++;
    EXPECT_EQ(dots, 3);
    EXPECT_EQ(arrows, 1);
    // Level 3's ground (54 m) is narrower than the map (60 m): the map shows all of it.
    Vec3 ground = at("L3Ground");
    // Checks x and z alone, because the centre's height comes from the followed marker and not
    // from the ground.
    EXPECT_NEAR(frame.map->centre.x, ground.x, kEps);
    EXPECT_NEAR(frame.map->centre.z, ground.z, kEps);
    EXPECT_EQ(frame.grounds.size(), 1u) << "only the level shown";
    EXPECT_EQ(frame.water.size(), 1u);
    EXPECT_TRUE(std::any_of(frame.panels.buttons.begin(), frame.panels.buttons.end(),
                            [](const ShownButton& b) { return b.shortcut == "pause"; }));

    ASSERT_TRUE(world.click("OnPauseClick"));
    DrawFrame paused = extract();
    EXPECT_FALSE(paused.map);
    ASSERT_TRUE(paused.shot);
    // The menu hides the map but not the shot: the eye must be where it was before the pause.
    expectNear(paused.shot->eye, frame.shot->eye, "paused, the level stays behind the menu");
}

// Beneath the pause menu the gameplay buttons are drawn but neither hit, focused nor lit;
// the menu's own buttons are.
TEST_F(FrameExtractorTest, AModalPanelLeavesTheButtonsBeneathItUnpressable) {
    world.prefs().setInt("levelNumber", 3);
    world.open("GamePlay");
    world.frame();
    ASSERT_TRUE(world.click("lvlStart"));
    ASSERT_TRUE(world.click("OnPauseClick"));
    DrawFrame paused = extract();
    // Looks among the buttons that can be pressed, which is a separate list from the painted ones
    // searched below.
    auto listed = [&](const std::string& id) {
        return std::any_of(paused.panels.buttons.begin(), paused.panels.buttons.end(),
                           [&](const ShownButton& b) {
                               // A button holds its object weakly, so one whose object is gone
                               // counts as not listed.
                               auto node = b.node.lock();
                               return node && node->id() == id;
                           });
    };
    // Gives the first button paint of that object, or the end of the list, so a caller has to rule
    // out the end before reading through it.
    auto face = [&](const std::string& id) {
        return std::find_if(
            paused.panels.paints.begin(), paused.panels.paints.end(),
            [&](const PanelPaint& p) { return p.kind == PanelPaint::Kind::Button && p.id == id; });
    };
    auto capped = [&](const std::string& id) {
        return std::any_of(
            paused.panels.paints.begin(), paused.panels.paints.end(),
            [&](const PanelPaint& p) { return p.kind == PanelPaint::Kind::KeyCap && p.id == id; });
    };
    for (const char* beneath : {"PauseBtn", "SettingsBtn", "AttackBtn"}) {
        EXPECT_FALSE(listed(beneath)) << beneath;
        // Stops the test if the button is not painted, since the next check reads through the
        // iterator.
        ASSERT_NE(face(beneath), paused.panels.paints.end()) << beneath << " is still drawn";
        EXPECT_FALSE(face(beneath)->pressable) << beneath;
        EXPECT_FALSE(capped(beneath)) << beneath << " shows no key its key cannot press";
    }
    EXPECT_TRUE(capped("PauseMenuResume")) << "the pause menu's own keys show";
    for (const char* inside : {"PauseMenuResume", "PauseMenuRestart", "PauseMenuHome"}) {
        EXPECT_TRUE(listed(inside)) << inside;
        EXPECT_TRUE(face(inside)->pressable) << inside;
    }
    const PanelPaint& attack = *face("AttackBtn");
    const UiPoint middle{attack.rect.x + attack.rect.w / 2, attack.rect.y + attack.rect.h / 2};
    // Probes the middle of a button that is painted but covered: neither it nor any button of the
    // menu may answer there.
    EXPECT_EQ(paused.panels.buttonAt(middle), nullptr);
}

// The prey the crocodile would get now is marked where it stands: the nearest ahead in
// reach, none once the crocodile turns away.
TEST_F(FrameExtractorTest, MarksThePreyInTheCrocodilesReach) {
    // The crocodile faces +z. "Far" is about 2.41 away and "Near" about 2.02, and "Far" comes
    // first in the scene, so taking the first match would fail. "Behind", at 2.2, is closer than
    // "Far" but on the wrong side.
    world.openJson(R"({"scene": "Reach", "objects": [
      {"id": "Croc", "tag": "Player", "position": [0, 0, 0]},
      {"id": "Far", "position": [0.2, 0, 2.4], "components": [{"type": "Prey"}]},
      {"id": "Near", "position": [-0.3, 0, 2.0], "components": [{"type": "Prey"}]},
      {"id": "Behind", "position": [0, 0, -2.2], "components": [{"type": "Prey"}]}]})");
    DrawFrame frame = extract();
    ASSERT_TRUE(frame.biteTarget);
    expectNear(*frame.biteTarget, at("Near"), "the nearer one ahead");
    // After a quarter turn it faces along the x axis, and all three prey lie off to its sides.
    world.object("Croc").setEulerAngles({0, 90, 0});
    EXPECT_FALSE(extract().biteTarget) << "turned away, none is in reach";
}

}  // namespace
}  // namespace mf
