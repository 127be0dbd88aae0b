/*
 * Checks that KeyControl lets keys work a button or slider as touches would, and that GraphicFlash
 * shows and fades a named child. Keys are set on the engine's input and take effect in the next
 * frame, so the tests run a frame after each change. Bindings on the canvas's Counter record what
 * reached the control.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic_flash.h"
#include "platform/ui/image.h"
#include "platform/ui/key_control.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "support/counting_component.h"

namespace hp {
namespace {

using testing::Counter;

constexpr int space = 32;
constexpr int mouseLeft = 323;

// A canvas with one control that counts what reaches it: clicks and, through
// an event trigger, presses (designerValue += 1) and releases (+= 100).
struct Controls : ::testing::Test {
    Engine engine;
    GameObject* ui = engine.create("Canvas");
    Counter* counter = ui->addComponent<Counter>();
    GameObject* fire = engine.create("Fire", ui);
    KeyControl* keys = nullptr;

    Controls() {
        ui->addComponent<Canvas>();
        fire->addComponent<RectTransform>();
        auto* button = fire->addComponent<Button>();
        button->onClick.bindings = {UiBinding{ui, "Counter", "Ping", {}}};
        auto* trigger = fire->addComponent<EventTrigger>();
        // Presses add 1 and releases 100, so a single sum tells them apart: 202 means two of each.
        trigger->pointerDown.bindings = {UiBinding{ui, "Counter", "Add", 1}};
        trigger->pointerUp.bindings = {UiBinding{ui, "Counter", "Add", 100}};
        keys = fire->addComponent<KeyControl>();
        keys->keys = {space, mouseLeft};
        // Runs one frame so that the new components are set up before the first key arrives.
        engine.frame(1.0f / 60);
    }
    // One frame for each change, so a press and its release are not folded into the same frame.
    void key(int code, bool down) {
        engine.input().setKey(code, down);
        engine.frame(1.0f / 60);
    }
};

TEST_F(Controls, AKeyPressesAndReleasesItsControlAsAFingerWould) {
    key(space, true);
    EXPECT_EQ(counter->designerValue, 1);  // pressed, not yet clicked
    EXPECT_EQ(counter->pings, 0);
    key(space, true);  // held: no second press
    EXPECT_EQ(counter->designerValue, 1);
    key(space, false);
    EXPECT_EQ(counter->designerValue, 101);
    EXPECT_EQ(counter->pings, 1);
    key(mouseLeft, true);  // the second key works the same control
    key(mouseLeft, false);
    EXPECT_EQ(counter->designerValue, 202);
    EXPECT_EQ(counter->pings, 2);
    key('x', true);  // a key no control names does nothing
    key('x', false);
    EXPECT_EQ(counter->designerValue, 202);
}

TEST_F(Controls, AHiddenControlIgnoresItsKeys) {
    // Only the object with the control is hidden; the counter sits on the canvas and stays active.
    fire->setActive(false);
    key(space, true);
    key(space, false);
    EXPECT_EQ(counter->designerValue, 0);
    EXPECT_EQ(counter->pings, 0);
    fire->setActive(true);
    key(space, true);
    key(space, false);
    EXPECT_EQ(counter->pings, 1);
}

TEST_F(Controls, SliderKeysStepTheValueWithinItsRange) {
    GameObject* zoomObject = engine.create("Zoom", ui);
    zoomObject->addComponent<RectTransform>();
    auto* zoom = zoomObject->addComponent<Slider>();
    zoom->minValue = 10;
    zoom->maxValue = 35;
    zoom->value = 20;
    auto* wheel = zoomObject->addComponent<KeyControl>();
    wheel->increaseKey = 331;
    wheel->decreaseKey = 330;
    // One press moves the value by this much: 20 - 2.5 = 17.5 after the first key.
    wheel->step = 2.5f;
    engine.frame(1.0f / 60);
    key(330, true);
    key(330, false);
    EXPECT_FLOAT_EQ(zoom->value, 17.5f);
    // Seven notches already lead from 17.5 to 35; the other five push against the upper end, where
    // the value must stay.
    for (int notch = 0; notch < 12; ++notch) {
        key(331, true);
        key(331, false);
    }
    EXPECT_FLOAT_EQ(zoom->value, 35);
}

TEST(GraphicFlash, ShowsTheNamedChildThenFadesItOut) {
    Engine engine;
    GameObject* banner = engine.create("Banner");
    auto* flash = banner->addComponent<GraphicFlash>();
    // Full for half a second, then faded out over another half, so a flash is gone after one
    // second.
    flash->holdTime = 0.5f;
    flash->fadeTime = 0.5f;
    auto* head = engine.create("HeadShot", banner)->addComponent<Image>();
    auto* body = engine.create("BodyShot", banner)->addComponent<Image>();
    head->color.a = body->color.a = 0;
    flash->Flash("HeadShot");
    EXPECT_FLOAT_EQ(head->color.a, 1);
    EXPECT_FLOAT_EQ(body->color.a, 0);
    engine.frame(0.25f);
    EXPECT_FLOAT_EQ(head->color.a, 1);  // still held
    engine.frame(0.25f);
    engine.frame(0.25f);
    // 0.75 s have passed, 0.25 of them in the fade, so half the alpha is left.
    EXPECT_NEAR(head->color.a, 0.5f, 1e-5f);
    flash->Flash("BodyShot");  // the next banner replaces the one fading
    EXPECT_FLOAT_EQ(head->color.a, 0);
    EXPECT_FLOAT_EQ(body->color.a, 1);
    // Two short frames, because the engine limits the time of a single one to a third of a second.
    engine.frame(0.3f);
    engine.frame(0.3f);
    // 0.6 s in all, 0.1 into the fade: 1 - 0.1 / 0.5 = 0.8.
    EXPECT_NEAR(body->color.a, 0.8f, 1e-5f);
    engine.frame(0.3f);
    engine.frame(0.3f);
    // 1.2 s is past the end of the fade; alpha must stop at 0 and not go below.
    EXPECT_FLOAT_EQ(body->color.a, 0);
}

}  // namespace
}  // namespace hp
