// The mouse as touch 0 and a touch screen's fingers: presses go to the ads, then the UI, then the game.
#include "render/pointer_router.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ads/ad_simulation.h"
#include "platform/ads/video_ads.h"
#include "platform/engine.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "render/ad_overlay.h"
#include "support/counting_component.h"

namespace hp {
namespace {

using Kind = PointerEvent::Kind;
constexpr glm::vec2 screen{1280, 720};
constexpr glm::vec2 onButton{640, 360};  // the button covers the centre of the screen
// Well clear of the button, which spans x 540 to 740 and y 310 to 410, so no UI lies under this
// point.
constexpr glm::vec2 offButton{100, 100};

// Each test gets a fresh engine, router and overlay with one button on a canvas. It feeds events
// through frame(), then checks the touches the game got, the counter's pings for clicks, and what
// is pressed or selected.
struct MouseAsFinger : ::testing::Test {
    Engine engine;
    PointerRouter router;
    AdOverlay ads;
    // Members are initialised in the order of declaration, so engine has to stay above this one,
    // which creates an object in it.
    testing::Counter* counter = engine.create("Counter")->addComponent<testing::Counter>();
    GameObject* button = nullptr;

    MouseAsFinger() {
        Screen::setSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        GameObject* canvas = engine.create("Canvas");
        canvas->addComponent<Canvas>();
        button = engine.create("Button", canvas);
        button->addComponent<RectTransform>()->sizeDelta = {200, 100};
        button->addComponent<Image>();
        button->addComponent<Button>()->onClick.bindings.push_back(
            UiBinding{counter->gameObject(), "Counter", "Ping", {}});
    }

    // Queues the events, then runs one frame; the touches the game saw in it.
    std::vector<Touch> frame(const std::vector<PointerEvent>& events = {}) {
        // The order matters: the router turns queued events into touches before the engine's frame
        // runs. A call with no events still applies what earlier calls left in the queue.
        for (const PointerEvent& e : events) router.queue(e);
        router.apply(engine, ads, screen);
        engine.frame(1.0f / 60);
        return engine.input().touches();
    }
};

TEST_F(MouseAsFinger, APressOnTheUiClicksItAndNeverReachesTheGame) {
    EXPECT_TRUE(frame({{Kind::press, onButton}}).empty());
    EXPECT_EQ(router.pressedButton(), button);
    EXPECT_TRUE(frame({{Kind::move, onButton + glm::vec2(30, 0)}}).empty());
    EXPECT_EQ(engine.input().axis("Mouse X"), 0.0f) << "dragging over the UI does not turn the camera";
    // The pointer has moved 30 pixels since the press but is still within the button's half width
    // of 100, so the release counts as a click.
    EXPECT_TRUE(frame({{Kind::release, onButton + glm::vec2(30, 0)}}).empty());
    EXPECT_EQ(counter->pings, 1);
    EXPECT_EQ(engine.service<EventSystem>().currentSelectedGameObject(), button);
    EXPECT_EQ(router.pressedButton(), nullptr);
}

TEST_F(MouseAsFinger, APressElsewhereIsTouchZeroWithItsPhasesAndPixelDeltas) {
    const std::vector<Touch> began = frame({{Kind::press, offButton}});
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].fingerId, 0);
    EXPECT_EQ(began[0].phase, TouchPhase::began);
    EXPECT_EQ(began[0].position, offButton);

    const std::vector<Touch> moved =
        frame({{Kind::move, offButton + glm::vec2(5, 0)}, {Kind::move, offButton + glm::vec2(12, -4)}});
    // Two moves in one frame make one touch. Its delta runs from the last frame's position to the
    // newest one, (12, -4); it is neither the sum of the two offsets, (17, -4), nor the last step,
    // (7, -4).
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].phase, TouchPhase::moved);
    EXPECT_EQ(moved[0].deltaPosition, glm::vec2(12, -4));
    EXPECT_FLOAT_EQ(engine.input().axis("Mouse X"), 12 * PointerRouter::mouseAxisPerPixel);

    const std::vector<Touch> held = frame();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].phase, TouchPhase::stationary);
    // The axis falls back to zero in a frame without movement, or the camera would go on turning
    // under a resting finger.
    EXPECT_EQ(engine.input().axis("Mouse X"), 0.0f);

    const std::vector<Touch> ended = frame({{Kind::release, offButton + glm::vec2(12, -4)}});
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].phase, TouchPhase::ended);
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(counter->pings, 0);
}

TEST_F(MouseAsFinger, AClickBetweenTwoFramesIsStillAPressThenARelease) {
    const std::vector<PointerEvent> click{
        {Kind::press, offButton}, {Kind::release, offButton}, {Kind::press, offButton}};
    std::vector<TouchPhase> phases;
    // All three events are queued before the first frame, and the router hands the finger's
    // presses and releases out over separate frames so that no phase is lost. The fourth frame
    // finds the queue empty and the finger still down, hence stationary.
    for (int i = 0; i < 4; ++i) {
        const std::vector<Touch> touches = frame(i == 0 ? click : std::vector<PointerEvent>{});
        // Canceled stands for a frame without touches, which keeps touches[0] from being read on
        // an empty list and makes the comparison below fail.
        phases.push_back(touches.empty() ? TouchPhase::canceled : touches[0].phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::began, TouchPhase::ended, TouchPhase::began,
                                               TouchPhase::stationary}));
}

TEST_F(MouseAsFinger, SlidersAreDraggedByTheUiAloneAndScrollingContentAsAFinger) {
    GameObject* canvas = button->parent();
    auto control = [&](const char* name, glm::vec2 at) {
        GameObject* o = engine.create(name, canvas);
        auto* rect = o->addComponent<RectTransform>();
        rect->sizeDelta = {400, 60};
        // Turns a pixel position into an offset from the centre of the screen: (640, 600) becomes
        // (0, 240).
        rect->anchoredPosition = at - screen / 2.0f;
        o->addComponent<Image>();
        return o;
    };
    Slider* slider = control("Slider", {640, 600})->addComponent<Slider>();
    Scrollbar* strip = control("Strip", {640, 120})->addComponent<Scrollbar>();

    EXPECT_TRUE(frame({{Kind::press, {640, 600}}}).empty());
    EXPECT_TRUE(frame({{Kind::move, {740, 600}}}).empty());
    frame({{Kind::release, {740, 600}}});
    // The value follows the length of the drag, 100 of 400 pixels. Had it jumped to the pointer's
    // place on the track, x 740 between 440 and 840 would give 0.75.
    EXPECT_NEAR(slider->value, 0.25f, 1e-4f) << "a quarter of the slider's length";

    EXPECT_EQ(frame({{Kind::press, {640, 120}}}).size(), 1u);
    const std::vector<Touch> dragged = frame({{Kind::move, {740, 120}}});
    ASSERT_EQ(dragged.size(), 1u) << "the game sees the finger on the strip";
    EXPECT_EQ(dragged[0].deltaPosition, glm::vec2(100, 0));
    // The whole range takes 400 * 0.8 = 320 pixels of drag, so 100 pixels give 0.3125.
    EXPECT_NEAR(strip->value, 100.0f / (400 * 0.8f), 1e-4f) << "and the UI's finger path scrolls it";
    EXPECT_EQ(counter->pings, 0);
}

TEST_F(MouseAsFinger, AFullScreenAdTakesThePressFromTheUiAndTheGame) {
    videoads::Advertisement::initialize("game");
    videoads::Advertisement::show();
    ASSERT_NE(engine.service<AdSimulation>().showing(), nullptr);
    EXPECT_TRUE(frame({{Kind::press, onButton}}).empty());
    EXPECT_TRUE(frame({{Kind::release, onButton}}).empty());
    // A press on the button gives the game no touch even without an ad, so this press beside it is
    // the one that shows the game is shut out. The pings show the same for the UI.
    EXPECT_TRUE(frame({{Kind::press, offButton}}).empty());
    EXPECT_EQ(counter->pings, 0);
}

// A touch screen: each finger is routed on its own, the UI's and the game's at once.
TEST_F(MouseAsFinger, FingersAreRoutedEachOnItsOwnWithTheirIds) {
    const glm::vec2 left{200, 200}, right{1000, 300};
    // The last field is the finger's id. Presses of different fingers begin in the same frame,
    // unlike the press and release of a single finger, which take turns.
    const std::vector<Touch> began = frame({{Kind::press, left, 1}, {Kind::press, onButton, 2}, {Kind::press, right, 3}});
    ASSERT_EQ(began.size(), 2u) << "the finger on the button is the UI's";
    EXPECT_EQ(began[0].fingerId, 1);
    EXPECT_EQ(began[1].fingerId, 3);
    EXPECT_EQ(began[1].phase, TouchPhase::began);

    const std::vector<Touch> pinched = frame({{Kind::move, left + glm::vec2(-20, 0), 1}, {Kind::release, onButton, 2}});
    ASSERT_EQ(pinched.size(), 2u);
    EXPECT_EQ(pinched[0].phase, TouchPhase::moved);
    EXPECT_EQ(pinched[0].deltaPosition, glm::vec2(-20, 0));
    EXPECT_EQ(pinched[1].phase, TouchPhase::stationary);
    EXPECT_EQ(counter->pings, 1) << "the button was clicked while two fingers held the game";
    EXPECT_EQ(engine.input().axis("Mouse X"), 0.0f) << "only the mouse turns the mouse axes";

    const std::vector<Touch> lifted = frame({{Kind::release, right, 3}});
    ASSERT_EQ(lifted.size(), 2u);
    EXPECT_EQ(lifted[1].phase, TouchPhase::ended);
    const std::vector<Touch> after = frame({{Kind::press, right, 3}});
    // The ended touch and the new one share the id 3 but not a frame, so the count stays at two:
    // finger 1 still held and finger 3 starting over.
    ASSERT_EQ(after.size(), 2u) << "a finger id comes back as a new touch";
    EXPECT_EQ(after[1].phase, TouchPhase::began);
    EXPECT_EQ(after[0].phase, TouchPhase::stationary);
}

}  // namespace
}  // namespace hp
