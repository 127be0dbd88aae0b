/*
 * Plays a vehicle level's opening with the real templates and checks the handover from the intro
 * to the aim rig. The fixture builds the level controller inactive, fills in what its start needs,
 * adds the vehicle with bars and rig, and only then activates the controller. The tests step
 * frames and read the time scale, the look component, the HUD, the bars and the sight. Mode and
 * enemy count are static, so the fixture puts them back when it is destroyed.
 */
#include <gtest/gtest.h>

#include "camera/FreeCameraLook.h"
#include "camera/mode2Camera.h"
#include "level/GamePlayScript.h"
#include "level/Level_Selection.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/scene_path.h"
#include "platform/transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hp {
namespace {

constexpr float frameTime = 1.0f / 60;

// A level controller with what its start needs, and the vehicle with the
// intro bars as its first child and the vehicle aim rig from the templates.
struct VehicleIntro {
    Engine engine;
    GamePlayScript* level = nullptr;
    GameObject* vehicle = nullptr;
    GameObject* rig = nullptr;

    // Member initialisers run before the constructor body overwrites the statics, so these hold
    // the values from before the test.
    const int savedMode = Level_Selection::currentMode;
    const int savedEnemies = Level_Selection::CurrentEnemies;

    explicit VehicleIntro(int mode) {
        Level_Selection::currentMode = mode;
        Level_Selection::CurrentEnemies = 3;
        GameObject* controller = engine.create("GamePlay");
        // Kept inactive while it is built, so that its start cannot run before the slider, timer,
        // HUD and weapon holders exist.
        controller->setActive(false);
        level = controller->addComponent<GamePlayScript>();
        level->sensitvitySlider = engine.create("Slider", controller)->addComponent<Slider>();
        level->GameTimerText = engine.create("Timer", controller)->addComponent<Text>();
        for (std::size_t i = 0; i < level->HUD.size(); ++i) {
            level->HUD[i] = engine.create("HUD" + std::to_string(i + 1), controller);
            level->HUD[i]->setActive(false);
        }
        for (auto& holder : level->playerWeapons) holder = engine.create("Weapons", controller);

        vehicle = engine.create("PlayerVehicle");
        // The bars go in before the rig, since introBarsShown() reads the vehicle's child 0.
        engine.instantiate(*engine.scenes().templates().get("Mode2IntroBars"), vehicle);
        rig = engine.instantiate(*engine.scenes().templates().get("VehicleAimRig"), vehicle);
        level->sensitvity = {nullptr, rig};
        controller->setActive(true);
    }
    ~VehicleIntro() {
        Level_Selection::currentMode = savedMode;
        Level_Selection::CurrentEnemies = savedEnemies;
    }

    // Seconds here are unscaled frame time: two seconds are 120 frames even while the time scale
    // is 0.
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / frameTime + 0.5f); i < n; ++i) engine.frame(frameTime);
    }
    GameObject& at(const char* relative) const { return *ScenePath::walk(rig, relative); }
    FreeCameraLook& look() const { return *rig->getComponent<FreeCameraLook>(); }
    GameObject& camera() const { return at("Pivot/CameraHolder/Camera"); }
    bool introBarsShown() const { return vehicle->child(0)->activeSelf(); }
    bool sightShown() const { return camera().child(0)->child(0)->activeSelf(); }
};

TEST(mode2Camera, TheIntroRunsFrozenAndItsEndHandsOverToTheAimRig) {
    VehicleIntro v(2);
    v.run(2);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(v.look().enabled());
    EXPECT_FALSE(v.level->HUD[1]->activeSelf());
    EXPECT_TRUE(v.introBarsShown());
    EXPECT_FALSE(v.sightShown());
    // During the intro the camera is more than one unit away from its holder; after the handover
    // it must sit exactly on it.
    EXPECT_GT(glm::length(v.camera().transform().localPosition()), 1);

    // This brings the total to 4.2 s, past the end of the intro.
    v.run(2.2f);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(v.look().enabled());
    EXPECT_TRUE(v.level->HUD[1]->activeSelf());
    EXPECT_FALSE(v.introBarsShown());
    EXPECT_TRUE(v.sightShown());
    EXPECT_FALSE(v.camera().getComponent<Animator>()->enabled());
    EXPECT_EQ(v.camera().transform().localPosition(), glm::vec3(0));
    EXPECT_TRUE(v.vehicle->activeSelf());
}

TEST(mode2Camera, InModeOneTheRigStaysDisabledAndTheVehicleHudHidden) {
    VehicleIntro v(1);
    // Six seconds outlast the 4.2 s that are enough in mode 2, so a late handover would show up
    // here.
    v.run(6);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(v.look().enabled());
    EXPECT_FALSE(v.level->HUD[1]->activeSelf());
    EXPECT_TRUE(v.introBarsShown());
    EXPECT_FALSE(v.camera().getComponent<Animator>()->enabled());
}

}  // namespace
}  // namespace hp
