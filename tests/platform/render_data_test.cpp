/*
 * Checks cameras, line renderers, materials and the skybox through direct calls, console commands
 * and scene files. Tests build objects in the fixture's engine and compare projected points,
 * logged lines or field values with expected ones. The expected pixels follow from a 1280 by 720
 * screen, so a test that resizes it does so only after its other projections.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/console.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "support/temp_assets.h"

namespace hp {
namespace {

constexpr float pi = 3.14159265358979f;

::testing::AssertionResult near(glm::vec3 got, glm::vec3 want, float tolerance) {
    // The tolerance bounds the distance between the points, not the error on one axis. A NaN makes
    // the comparison false and so fails the check.
    if (glm::length(got - want) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}

// Returns the text of the lines logged after mark, which the caller takes from lastNumber() just
// before the calls it wants to watch. Earlier lines in the shared log then do not count.
std::vector<std::string> logSince(std::uint64_t mark) {
    std::vector<std::string> lines;
    for (const Log::Line& line : processLog().since(mark)) lines.push_back(line.text);
    return lines;
}

// The screen size is process-wide; every test starts from and leaves the default.
struct RenderDataTest : ::testing::Test {
    // Google Test builds a new fixture object for each test, so no objects or cameras carry over
    // from one test to the next.
    Engine engine;

    RenderDataTest() { Screen::setSize(1280, 720); }
    ~RenderDataTest() override { Screen::setSize(1280, 720); }

    // The default tag is the one Camera::main() looks for, so a camera made without naming a tag
    // is a candidate for main camera at once.
    Camera* cameraAt(const std::string& name, glm::vec3 position, glm::vec3 euler,
                     const std::string& tag = "MainCamera") {
        GameObject* o = engine.create(name);
        o->tag = tag;
        o->transform().setPosition(position);
        o->transform().setEulerAngles(euler);
        return o->addComponent<Camera>();
    }
};

TEST_F(RenderDataTest, MainCameraIsTheFirstEnabledCameraOnAnActiveTaggedObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    // These three cameras each miss one condition: the tag, the enabled flag or the active object.
    // They are made before the valid ones, so a lookup that skipped a condition would return one
    // of them.
    Camera* untagged = cameraAt("Untagged", {}, {}, "Untagged");
    Camera* disabled = cameraAt("Disabled", {}, {});
    disabled->setEnabled(false);
    Camera* inactive = cameraAt("Inactive", {}, {});
    inactive->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* first = cameraAt("First", {}, {});
    Camera* second = cameraAt("Second", {}, {});
    EXPECT_EQ(Camera::main(), first);

    first->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), second);
    // Coming back on puts this camera behind the second one, although it was created earlier. The
    // order is that of coming on, not of creation.
    first->gameObject()->setActive(true);
    EXPECT_EQ(Camera::main(), second) << "the camera that came on first wins";

    engine.destroy(second->gameObject());
    // The frame lets the engine carry out the destruction before the main camera is asked for
    // again.
    engine.frame(1.0f / 60);
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);

    untagged->gameObject()->tag = "MainCamera";  // the tag is read when asked
    EXPECT_EQ(Camera::main(), untagged);
}

TEST_F(RenderDataTest, ScreenCentreRayRunsAlongTheCameraForward) {
    for (bool orthographic : {false, true}) {
        for (glm::vec3 euler : {glm::vec3(0), glm::vec3(0, 90, 0), glm::vec3(20, 45, 0), glm::vec3(-35, 200, 10)}) {
            Camera* camera = cameraAt("Camera", {1, 2, 3}, euler);
            camera->orthographic = orthographic;
            camera->nearClipPlane = 0.5f;
            const Transform& t = *camera->transform();
            // A ray starts on the near plane and not at the camera's position, here 0.5 units
            // along forward. This holds for both projections.
            const glm::vec3 onNearPlane = t.position() + t.forward() * 0.5f;
            // (640, 360) is the centre of the 1280 by 720 screen.
            const Ray ray = camera->screenPointToRay({640, 360});
            EXPECT_TRUE(near(ray.direction, t.forward(), 1e-5f)) << "ortho " << orthographic << " yaw " << euler.y;
            EXPECT_TRUE(near(ray.origin, onNearPlane, 1e-5f)) << "ortho " << orthographic << " yaw " << euler.y;
            // Viewport coordinates run from 0 to 1 across the screen, so (0.5, 0.5) names the same
            // point as pixel (640, 360).
            const Ray viewportRay = camera->viewportPointToRay({0.5f, 0.5f});
            EXPECT_TRUE(near(viewportRay.direction, ray.direction, 1e-6f));
            EXPECT_TRUE(near(viewportRay.origin, ray.origin, 1e-6f));
        }
    }
}

TEST_F(RenderDataTest, WorldToScreenPointMapsToPixelsFromTheBottomLeft) {
    Camera* camera = cameraAt("Camera", {}, {});
    // The field of view is the full vertical angle, so half of it is 30 degrees. At distance 10
    // the view reaches 10 * tan(30 degrees) = 5.77 units up and, with the 1280:720 aspect, 10.26
    // units sideways.
    const float halfHeight = 10 * std::tan(pi / 6);  // 60 degrees of view at distance 10
    const float halfWidth = halfHeight * 1280.0f / 720.0f;
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    };
    // The z of a screen point is its depth along the camera's forward axis, not its straight
    // distance: a point at the top edge still has z 10. The last case halves both height and
    // depth, so it lands on the same edge, y 720, with z 5.
    const std::vector<Case> perspective = {
        {{0, 0, 10}, {640, 360, 10}},
        {{0, halfHeight, 10}, {640, 720, 10}},
        {{halfWidth, 0, 10}, {1280, 360, 10}},
        {{-halfWidth, -halfHeight, 10}, {0, 0, 10}},
        {{0, halfHeight / 2, 5}, {640, 720, 5}},
    };
    for (const Case& c : perspective) EXPECT_TRUE(near(camera->worldToScreenPoint(c.world), c.screen, 1e-2f));
    EXPECT_LT(camera->worldToScreenPoint({0, 0, -4}).z, 0) << "behind the camera";

    // Turned and moved, the camera keeps its axes: right is +x on screen, up is +y.
    Transform& t = *camera->transform();
    t.setPosition({3, 1, -2});
    t.setEulerAngles({10, 90, 0});
    // This point lies on the view axis, so the offsets added to it below are measured from the
    // screen centre.
    const glm::vec3 ahead = t.position() + t.forward() * 10.0f;
    EXPECT_TRUE(near(camera->worldToScreenPoint(ahead + t.right() * halfWidth), {1280, 360, 10}, 1e-2f));
    EXPECT_TRUE(near(camera->worldToScreenPoint(ahead + t.up() * halfHeight), {640, 720, 10}, 1e-2f));

    camera->orthographic = true;
    // The orthographic size is half the visible height in world units. Size 4 shows 4 units up and
    // 4 * 1280 / 720 = 7.11 units to the right, which puts the point below in the top right
    // corner.
    camera->orthographicSize = 4;
    const float orthoHalfWidth = 4 * 1280.0f / 720.0f;
    EXPECT_TRUE(
        near(camera->worldToScreenPoint(ahead + t.right() * orthoHalfWidth + t.up() * 4.0f), {1280, 720, 10}, 1e-2f));

    // An existing camera must follow the new size. The point on the axis maps to the new centre,
    // (400, 300), whatever the aspect ratio is.
    Screen::setSize(800, 600);
    EXPECT_EQ(camera->pixelWidth(), 800);
    EXPECT_EQ(camera->pixelHeight(), 600);
    EXPECT_TRUE(near(camera->worldToScreenPoint(ahead), {400, 300, 10}, 1e-2f));
}

TEST_F(RenderDataTest, ScreenPointRaysPassThroughThePointsThatMapThere) {
    for (bool orthographic : {false, true}) {
        Camera* camera = cameraAt("Camera", {-4, 3, 7}, {25, 300, 5});
        camera->orthographic = orthographic;
        camera->fieldOfView = 40;
        for (glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(1280, 720), glm::vec2(100, 650), glm::vec2(1000, 40)}) {
            const Ray ray = camera->screenPointToRay(pixel);
            // A direction of length 1 makes the factor 12 below a distance in world units.
            EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
            // A ray holds the points that project to its pixel, so 12 is an arbitrary distance in
            // front of the camera. Both conversions have to agree for the pixel to come back.
            const glm::vec3 back = camera->worldToScreenPoint(ray.origin + ray.direction * 12.0f);
            EXPECT_NEAR(back.x, pixel.x, 0.05f) << "ortho " << orthographic;
            EXPECT_NEAR(back.y, pixel.y, 0.05f) << "ortho " << orthographic;
        }
    }
}

TEST_F(RenderDataTest, LineRendererPositions) {
    auto* line = engine.create("Trail")->addComponent<LineRenderer>();
    line->setPositionCount(3);
    // Point 0 is never set and stays at the origin, the value that new points start with.
    line->setPosition(1, {1, 2, 3});
    line->setPosition(2, {0, 0, 9});
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->positions, (std::vector<glm::vec3>{{0, 0, 0}, {1, 2, 3}, {0, 0, 9}}));

    const std::uint64_t mark = processLog().lastNumber();
    // With three points the valid indices are 0 to 2, so 3 is just past the end and -1 lies before
    // the start. These two calls and the negative count log one line each.
    line->setPosition(3, {7, 7, 7});
    line->setPosition(-1, {7, 7, 7});
    line->setPositionCount(-2);
    EXPECT_EQ(line->positions, (std::vector<glm::vec3>{{0, 0, 0}, {1, 2, 3}, {0, 0, 9}})) << "bad calls change nothing";
    const std::vector<std::string> lines = logSince(mark);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("/Trail: no point 3 (it has 3)"), std::string::npos) << lines[0];

    // Shrinking to 2 drops the point (0, 0, 9) for good. Growing to 4 then adds points at the
    // origin instead of bringing the old one back.
    line->setPositionCount(2);
    line->setPositionCount(4);
    EXPECT_EQ(line->positions, (std::vector<glm::vec3>{{0, 0, 0}, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}}));
}

TEST_F(RenderDataTest, ConsoleReadsAndWritesMaterialsCameraAndSky) {
    Console console(engine, 1.0f / 60);
    // Sends one command line and parses the answer, so the checks can read its ok, value and error
    // entries.
    auto run = [&](const char* line) { return Json::parse(console.handleLine(line)); };
    GameObject* soldier = engine.create("Soldier");
    auto* skin = soldier->addComponent<SkinnedMeshRenderer>();
    // A lookup by the base type finds the derived component. The commands below rely on the same
    // rule when they name Renderer.
    EXPECT_EQ(soldier->getComponent<Renderer>(), skin);

    ASSERT_EQ(run(R"({"op":"set","component":"Renderer","path":"/Soldier","field":"materials",
                      "value":[{"name":"legs","color":[1,0,0]},{"name":"body","mainTexture":"camo_2"}]})")["ok"],
              true);
    ASSERT_EQ(skin->materials.size(), 2u);
    // A colour given as three numbers gets alpha 1.
    EXPECT_EQ(skin->material().color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(skin->materials[1].mainTexture.name, "camo_2");
    // Changed directly on the component, so the console has to read the current value and cannot
    // answer with what was last set through it.
    skin->materials[0].mainTexture = Texture{"legs_1"};
    EXPECT_EQ(run(R"({"op":"get","component":"SkinnedMeshRenderer","field":"materials"})")["value"],
              Json::parse(R"([{"name":"legs","color":[1.0,0.0,0.0,1.0],"mainTexture":"legs_1"},
                              {"name":"body","color":[1.0,1.0,1.0,1.0],"mainTexture":"camo_2"}])"));

    // The list itself is well formed and only the colour inside it is wrong, so the new list has
    // to be read in full before it replaces the old one.
    const Json refused = run(R"({"op":"set","component":"Renderer","field":"materials","value":[{"color":"red"}]})");
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused["error"].get<std::string>().find("Renderer.materials"), std::string::npos) << refused;
    EXPECT_EQ(skin->materials.size(), 2u) << "a refused value loses nothing";
    EXPECT_EQ(skin->material().name, "legs");

    auto* camera = engine.create("Eye")->addComponent<Camera>();
    run(R"({"op":"set","component":"Camera","field":"fieldOfView","value":42.5})");
    run(R"({"op":"set","component":"Camera","field":"orthographicSize","value":8})");
    EXPECT_EQ(camera->fieldOfView, 42.5f);
    EXPECT_EQ(run(R"({"op":"get","component":"Camera","field":"orthographicSize"})")["value"], 8.0);

    // The skybox is static and does not belong to this test's engine, so it is put back at the
    // end. Otherwise later tests in the same process would start with Dusk.
    const SkyMaterial previous = RenderSettings::skybox;
    run(R"({"op":"set","component":"RenderSettings","field":"skybox","value":{"material":"Dusk","top":[0,0,0.2]}})");
    EXPECT_EQ(RenderSettings::skybox.material.name, "Dusk");
    EXPECT_EQ(RenderSettings::skybox.top, (Color{0, 0, 0.2f, 1}));
    EXPECT_EQ(run(R"({"op":"get","component":"RenderSettings","field":"skybox"})")["value"]["material"], "Dusk");
    RenderSettings::skybox = previous;
}

TEST_F(RenderDataTest, RendererWithoutMaterialsGetsAWhiteOneWhenAsked) {
    auto* renderer = engine.create("Crate")->addComponent<Renderer>();
    // material() returns a reference into the list and first adds a white material if the list is
    // empty. The texture set here therefore ends up in materials[0].
    renderer->material().mainTexture = Texture{"wood"};
    ASSERT_EQ(renderer->materials.size(), 1u);
    EXPECT_EQ(renderer->materials[0].color, Color::white());
    EXPECT_EQ(renderer->materials[0].mainTexture.name, "wood");
}

TEST_F(RenderDataTest, SceneFilesDeclareRenderDataAndRejectBadValues) {
    testing::TempAssets assets;
    assets.scene("Range", R"({"scene": "Range", "objects": [
        {"name": "Rig", "children": [{"name": "Eye", "tag": "MainCamera", "components": [
            {"type": "Camera", "fields": {"fieldOfView": 45, "nearClipPlane": 0.1, "depth": 2}}]}]},
        {"name": "Soldier", "components": [{"type": "SkinnedMeshRenderer", "fields": {"shape": "capsule",
            "size": [0.6, 1.8, 0.6],
            "materials": [{"name": "legs", "mainTexture": "legs_0"}, {"color": [0, 0.5, 0]}]}}]},
        {"name": "Sight", "components": [{"type": "LineRenderer", "fields": {"positions": [[0,0,0],[0,0,30]],
            "useWorldSpace": false, "endWidth": 0.02, "material": {"name": "laser", "color": [1, 0, 0]}}}]}]})");
    // RenderSettings can be set through the console, as the test above does, but a scene object
    // may not carry it as a component.
    assets.scene("SkyOnObject", R"({"scene": "SkyOnObject", "objects": [
        {"name": "Sky", "components": [{"type": "RenderSettings"}]}]})");
    assets.scene("BadShape", R"({"scene": "BadShape", "objects": [
        {"name": "Crate", "components": [{"type": "Renderer", "fields": {"shape": "cone"}}]}]})");
    engine.scenes().setAssetDirectory(assets.dir());

    engine.scenes().loadNow(std::string("Range"), engine);
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject()->path(), "/Rig/Eye");
    EXPECT_EQ(main->fieldOfView, 45);
    EXPECT_EQ(main->depth, 2);
    auto* skin = GameObject::find("Soldier")->getComponent<Renderer>();
    EXPECT_EQ(skin->shape, RendererShape::capsule);
    EXPECT_EQ(skin->size, glm::vec3(0.6f, 1.8f, 0.6f));
    EXPECT_EQ(skin->materials.at(0).mainTexture.name, "legs_0");
    EXPECT_EQ(skin->materials.at(1).color, (Color{0, 0.5f, 0, 1}));
    auto* sight = GameObject::find("Sight")->getComponent<LineRenderer>();
    EXPECT_EQ(sight->positionCount(), 2);
    EXPECT_FALSE(sight->useWorldSpace);
    EXPECT_EQ(sight->material.color, (Color{1, 0, 0, 1}));

    struct Bad {
        const char* scene;
        const char* mentions;
    };
    for (const Bad& bad : {Bad{"SkyOnObject", "RenderSettings"}, Bad{"BadShape", "Renderer.shape"}}) {
        try {
            engine.scenes().loadNow(std::string(bad.scene), engine);
            // Reached only when the load did not throw. ADD_FAILURE records this and lets the loop
            // go on to the next scene, where FAIL would leave the test.
            ADD_FAILURE() << bad.scene << " loaded";
        } catch (const SceneFileError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.mentions), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(Camera::main(), main) << "a scene that fails to load leaves the loaded one alone";
}

}  // namespace
}  // namespace hp
