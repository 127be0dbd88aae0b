/*
 * Checks which camera counts as topmost while cameras are added to one engine and one is switched
 * off. The greater depth wins, and at equal depth the camera that main() returns beats an untagged
 * one created earlier.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/render/camera.h"

namespace hp {
namespace {

Camera* camera(Engine& engine, const char* name, float depth, bool tagged) {
    GameObject* o = engine.create(name);
    if (tagged) o->tag = "MainCamera";
    auto* c = o->addComponent<Camera>();
    c->depth = depth;
    return c;
}

TEST(CameraOnTop, TheDeepestCameraCoversTheMainOneAndEqualsLeaveTheMainOnTop) {
    Engine engine;
    EXPECT_EQ(Camera::onTop(), nullptr);
    Camera* untaggedFirst = camera(engine, "Overview", 0, false);
    EXPECT_EQ(Camera::onTop(), untaggedFirst);  // no main camera: the only one there is
    Camera* aim = camera(engine, "Aim", 0, true);
    EXPECT_EQ(Camera::onTop(), aim);
    // Tagged as well, yet main() stays with aim; only depth 1 against 0 puts bullet on top.
    Camera* bullet = camera(engine, "Bullet", 1, true);
    EXPECT_EQ(Camera::main(), aim);
    EXPECT_EQ(Camera::onTop(), bullet);
    bullet->gameObject()->setActive(false);
    EXPECT_EQ(Camera::onTop(), aim);
}

}  // namespace
}  // namespace hp
