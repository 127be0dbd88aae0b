/*
 * Loads a real level from its scene files and works its HUD, so these tests depend on the scene's
 * object paths and animators as well as on the code. One test presses desktop keys and follows
 * them through to the input manager, the ammunition text, the selected gun and the zoom. The other
 * fires HUD animator triggers and watches the pictures' alpha rise and fall.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "level/GamePlayScript.h"
#include "level/Level_Selection.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/scene_path.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player/HandleShooting.h"
#include "player/InputManager.h"

namespace hp {
namespace {

constexpr float step = 0.02f;

// Level 1 on foot as the scene files make it, with the on-foot HUD up.
struct OnFootLevel {
    Engine engine;
    InputManager* input = nullptr;

    OnFootLevel() {
        // The level choice is held in statics and has to be in place before the scene loads, so
        // that its scripts find it when they start.
        Level_Selection::currentLevel = 1;
        Level_Selection::currentMode = 1;
        Level_Selection::CurrentEnemies = 5;
        Level_Selection::currentDifficulty = 1;
        engine.scenes().loadNow(4, engine);
        frames(2);
        at("/Canvas/HUD1").setActive(true);
        input = findObjectOfType<InputManager>();
        frames(1);
    }
    // The path has to name an existing object, because the result is dereferenced at once.
    GameObject& at(std::string_view path) { return *ScenePath::findAbsolute(engine.scenes().loaded(), path); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(step);
    }
    // Changes the key one way and runs a frame so that the change is noticed; a full click takes
    // two calls, down and then up.
    void tap(int key, bool down) {
        engine.input().setKey(key, down);
        frames(1);
    }
};

TEST(LevelHud, TheDesktopKeysWorkTheSameControlsAsTheFingers) {
    OnFootLevel level;
    level.tap(324, true);  // right mouse button held: aim
    EXPECT_EQ(level.input->mouse2, 1);
    level.tap(' ', true);
    EXPECT_EQ(level.input->mouse1, 1);
    // The key stays down for 0.4 s, long enough for shots to leave, and the text must then agree
    // with the counter.
    level.frames(20);
    EXPECT_LT(HandleShooting::curBullets[0], 30);
    EXPECT_EQ(level.at("/Canvas/HUD1/Controls/Bullets/Text").getComponent<Text>()->text,
              std::to_string(HandleShooting::curBullets[0]));
    level.tap(' ', false);
    EXPECT_EQ(level.input->mouse1, 0);
    level.tap(324, false);
    EXPECT_EQ(level.input->mouse2, 0);

    level.tap('r', true);
    level.tap('r', false);  // a click reloads
    EXPECT_EQ(HandleShooting::curBullets[0], 30);
    level.frames(150);  // the reload animation plays out

    level.tap('\t', true);
    level.tap('\t', false);
    EXPECT_EQ(HandleShooting::selectedGun, "sniper");
    level.tap(324, true);
    auto* zoom = level.at("/Canvas/HUD1/Controls/Zoom").getComponent<Slider>();
    ASSERT_TRUE(zoom->isActiveAndEnabled());
    // The slider's start value comes from the scene, so it is remembered and not written here as a
    // number.
    const float wide = zoom->value;
    level.tap(330, true);
    level.tap(330, false);
    EXPECT_LT(zoom->value, wide);
    // The field of view eases toward the slider's value, so it gets 0.6 s to catch up.
    level.frames(30);
    EXPECT_NEAR(level.input->curFov, zoom->value, 0.05f) << "scoped after crouching in cover";
}

TEST(LevelHud, KillBannerAndBloodOverlayFlashWhenTheirTriggersFire) {
    OnFootLevel level;
    struct Case {
        const char* animator;
        const char* trigger;
        const char* picture;
    };
    // The banner's two pictures share one animator and differ by trigger, while the blood animator
    // sits on its own picture.
    for (const Case c : {Case{"/Canvas/HUD1/Controls/KillBanner", "headShot", "/Canvas/HUD1/Controls/KillBanner/HeadShot"},
                         Case{"/Canvas/HUD1/Controls/KillBanner", "bodyShot", "/Canvas/HUD1/Controls/KillBanner/BodyShot"},
                         Case{"/Canvas/HUD1/Blood", "BloodSplatter", "/Canvas/HUD1/Blood"}}) {
        auto* picture = level.at(c.picture).getComponent<Image>();
        // Starting from clear also shows that the flash of the case before has not spilled over.
        ASSERT_FLOAT_EQ(picture->color.a, 0) << c.picture;
        level.at(c.animator).getComponent<Animator>()->setTrigger(c.trigger);
        level.frames(2);
        EXPECT_FLOAT_EQ(picture->color.a, 1) << c.trigger;
        // After 2 s the flash has to have ended by itself, with no second trigger.
        level.frames(100);
        EXPECT_FLOAT_EQ(picture->color.a, 0) << c.trigger;
    }
}

}  // namespace
}  // namespace hp
