/*
 * Instantiates stored camera and crosshair templates and checks the child order, component
 * placement and sprite names that other code relies on. The tests look a template up by name and
 * walk the result by child position, so reordering children in a template breaks them. Frames are
 * stepped only for the crosshairs, whose selection and hit marker need the engine to run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "camera/CrosshairManager.h"
#include "camera/FreeCameraLook.h"
#include "camera/ShakeCamera.h"
#include "camera/ShakeCameraForVehicle.h"
#include "platform/animation/animator.h"
#include "platform/asset_catalogue.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace hp {
namespace {

// The name must be one the template store holds, because the lookup result is dereferenced at
// once.
GameObject* place(Engine& engine, const char* name) {
    return engine.instantiate(*engine.scenes().templates().get(name));
}

// Visits the object itself first, then its descendants depth first.
void forEachObject(GameObject& o, const std::function<void(GameObject&)>& visit) {
    visit(o);
    for (const auto& child : o.children()) forEachObject(*child, visit);
}

// The player's input takes the root's child 0 as the pivot and its child 0 as
// the camera holder; the shake sits on the camera's parent.
TEST(CameraTemplates, BothRigsKeepTheLayoutTheirUsersRelyOn) {
    struct Case {
        const char* name;
        std::function<bool(GameObject&)> hasShake;
    };
    const Case cases[] = {
        {"AimCameraRig", [](GameObject& o) { return o.getComponent<ShakeCamera>() != nullptr; }},
        {"VehicleAimRig", [](GameObject& o) { return o.getComponent<ShakeCameraForVehicle>() != nullptr; }},
    };
    for (const Case& k : cases) {
        Engine engine;
        GameObject* root = place(engine, k.name);
        // Read straight after instantiation with no frame run, so the pivot and camera references
        // must already be set by then.
        const auto& look = *root->getComponent<FreeCameraLook>();
        GameObject* pivot = root->child(0);
        GameObject* holder = pivot->child(0);
        EXPECT_EQ(look.pivot.get(), &pivot->transform()) << k.name;
        EXPECT_EQ(look.cam->parent(), &holder->transform()) << k.name;
        EXPECT_EQ(look.cam->gameObject()->tag, "MainCamera") << k.name;
        EXPECT_TRUE(k.hasShake(*holder)) << k.name;
        // Fails only when both limits are zero; one nonzero limit is enough.
        EXPECT_FALSE(look.limitXMin == 0 && look.limitXMax == 0) << k.name;
    }
}

// The shooting tints the five images under child 0 and flashes the hit
// marker on child 2 with its trigger "isShooting".
TEST(CameraTemplates, CrosshairsHoldTheOrdinaryAndTheScopeCrosshairAndTheHitMarker) {
    Engine engine;
    GameObject* registry = place(engine, "Crosshairs");
    // The manager picks the shown crosshair when it starts, so the active states below hold only
    // after a frame.
    engine.frame(1.0f / 60);
    const auto& manager = *registry->getComponent<CrosshairManager>();
    ASSERT_EQ(manager.crosshairs.size(), 2u);
    EXPECT_EQ(manager.crosshairs[0]->gameObject(), registry->child(0));
    EXPECT_EQ(manager.crosshairs[1]->gameObject()->name, "SniperScope");
    EXPECT_TRUE(registry->child(0)->activeSelf());
    EXPECT_FALSE(registry->child(1)->activeSelf());
    for (int i = 0; i < 5; ++i) EXPECT_NE(registry->child(0)->child(i)->getComponent<Image>(), nullptr) << i;
    forEachObject(*registry, [](GameObject& o) {
        for (const Image* image : o.getComponents<Image>()) {
            EXPECT_TRUE(isSpriteName(image->sprite.name)) << o.path() << ": " << image->sprite.name;
            EXPECT_FALSE(image->raycastTarget) << o.path();
        }
    });

    // The marker is hidden by its place, not by being inactive: it rests with y above 720, reaches
    // the origin within three frames of the trigger and is out again 30 frames later, without a
    // second call.
    GameObject* hitMarker = registry->child(2);
    const RectTransform& mark = *hitMarker->child(0)->getComponent<RectTransform>();
    EXPECT_GT(mark.anchoredPosition.y, 720);
    hitMarker->getComponent<Animator>()->setTrigger("isShooting");
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
    EXPECT_EQ(mark.anchoredPosition, glm::vec2(0));
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
    EXPECT_GT(mark.anchoredPosition.y, 720);
}

TEST(CameraTemplates, IntroBarsAndRigsUseCatalogueSprites) {
    for (const char* name : {"Mode2IntroBars", "VehicleAimRig"}) {
        Engine engine;
        // The walk covers every descendant, so the rig's sight images are checked along with the
        // bars.
        forEachObject(*place(engine, name), [&](GameObject& o) {
            for (const Image* image : o.getComponents<Image>())
                EXPECT_TRUE(isSpriteName(image->sprite.name)) << name << o.path();
        });
    }
}

}  // namespace
}  // namespace hp
