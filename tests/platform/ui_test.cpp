/*
 * Exercises the UI through a real Engine: clicks, presses, drags, touches and console commands go
 * in, and the resulting calls, selection, hit tests and rectangles are compared. Elements are
 * either built in code under a canvas or loaded from a scene file written for the test. Bindings
 * look up methods by name on a recording component, whose list is compared as a whole, so the
 * order and number of calls count as much as their content. The screen size is shared by the
 * process, so tests that work in pixels need it to be 1280 x 720 when they start.
 */
#include <gtest/gtest.h>

#include "platform/render/screen.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <functional>
#include <limits>
#include <sstream>

#include "platform/console.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/event_system.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/temp_assets.h"

namespace hp {
namespace {

// A screen component that writes down what the UI called on it.
class UiProbe : public Component {
public:
    // One entry per call, oldest first. A test that checks two gestures in turn has to clear it
    // between them, or the second comparison also sees the first gesture.
    std::vector<std::string> calls;
    // Has to be set before a SliderValue binding fires, because that method uses it without a
    // check.
    Ref<Slider> slider;

    void Named(std::string name) { calls.push_back("Named " + name); }
    void Number(int n) { calls.push_back("Number " + std::to_string(n)); }
    // Goes through a stream because std::to_string would write 2.5 as "2.500000"; the stream gives
    // "2.5".
    void Amount(float x) {
        std::ostringstream text;
        text << "Amount " << x;
        calls.push_back(text.str());
    }
    void Flag(bool on) { calls.push_back(on ? "Flag true" : "Flag false"); }
    void Ping() { calls.push_back("Ping"); }
    // Reads the selection while the click is still being handled, which is how a test learns that
    // the button was selected before its bindings ran.
    void Selected() {
        const GameObject* selected = EventSystem::current().currentSelectedGameObject();
        calls.push_back("Selected " + (selected ? selected->name : std::string("none")));
    }
    // Takes no argument and reads the slider itself, so the entry also shows that the new value
    // was already in place when the binding ran. The cast drops any fraction.
    void SliderValue() { calls.push_back("Slider " + std::to_string(static_cast<int>(slider->value.get()))); }

    // These strings are what bindings and scene files use to reach the members, so a method left
    // out here fails as unknown even though it exists in C++.
    static void reflect(Reflect<UiProbe>& r) {
        r.field("slider", &UiProbe::slider)
            .method("Named", &UiProbe::Named)
            .method("Number", &UiProbe::Number)
            .method("Amount", &UiProbe::Amount)
            .method("Flag", &UiProbe::Flag)
            .method("Ping", &UiProbe::Ping)
            .method("Selected", &UiProbe::Selected)
            .method("SliderValue", &UiProbe::SliderValue);
    }
};
HP_COMPONENT(UiProbe);

using Calls = std::vector<std::string>;
// At this size one canvas unit is one pixel, so the hit tests can use the same numbers for points
// and for element corners.
const glm::vec2 referenceScreen{1280, 720};

// Objects placed by their bottom-left corner in canvas units.
struct UiTest : ::testing::Test {
    // Members are initialised in the order they are declared, so the engine has to stay first: the
    // ones below are made from it.
    Engine engine;
    EventSystem& events = engine.service<EventSystem>();
    GameObject* canvas = makeCanvas("Canvas");
    // Sits at the root, so log lines and paths refer to it as /Screen.
    UiProbe* probe = engine.create("Screen")->addComponent<UiProbe>();
    // Without the reset, the drag test would leave 2560 x 1440 behind, and a 50 pixel drag in a
    // later test would count as only 25 canvas units.
    ~UiTest() override { Screen::setSize(1280, 720); }  // the screen is process-wide

    GameObject* makeCanvas(const char* name, int sortingOrder = 0) {
        GameObject* o = engine.create(name);
        o->addComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // With both anchors on one point, sizeDelta is the full size, and with the pivot at zero too,
    // anchoredPosition is the lower-left corner measured from the parent's. A corner of {100, 100}
    // and a size of {200, 100} cover x 100 to 300 and y 100 to 200.
    GameObject* element(const char* name, GameObject* parent, glm::vec2 corner, glm::vec2 size) {
        GameObject* o = engine.create(name, parent);
        auto* rect = o->addComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0);
        rect->anchoredPosition = corner;
        rect->sizeDelta = size;
        return o;
    }
    Image* image(const char* name, GameObject* parent, glm::vec2 corner, glm::vec2 size) {
        return element(name, parent, corner, size)->addComponent<Image>();
    }
    // A null parent stands for the fixture's canvas, since a default argument cannot name a
    // non-static member. The Image goes on the same object as the Button and gives it an area to
    // hit.
    Button* button(const char* name, glm::vec2 corner = {100, 100}, GameObject* parent = nullptr) {
        Image* face = image(name, parent ? parent : canvas, corner, {200, 100});
        return face->gameObject()->addComponent<Button>();
    }
    UiBinding call(const char* method, UiArgument argument = {}) {
        return UiBinding{probe->gameObject(), "UiProbe", method, std::move(argument)};
    }
    // The mark is the log's last number before the action under test, which keeps lines from
    // earlier work in the process out of the result.
    std::vector<std::string> logSince(std::uint64_t mark) const {
        std::vector<std::string> lines;
        for (const Log::Line& line : processLog().since(mark)) lines.push_back(line.text);
        return lines;
    }
};

// The "Selected Play" entry proves the order in the name: had the selection come after the
// bindings, the entry would read "Selected none".
TEST_F(UiTest, AClickSelectsTheButtonThenCallsItsBindingsByNameWithTheirArguments) {
    Button* play = button("Play");
    play->onClick.bindings = {call("Named", std::string("play")),
                              call("Number", 3),
                              call("Amount", 2.5f),
                              call("Flag", false),
                              call("Ping"),
                              call("Selected")};

    EXPECT_TRUE(events.click(*play->gameObject()));

    EXPECT_EQ(probe->calls, (Calls{"Named play", "Number 3", "Amount 2.5", "Flag false", "Ping", "Selected Play"}));
    EXPECT_EQ(events.currentSelectedGameObject(), play->gameObject());
}

// Each case blocks a fresh button in one way only, so a failure points to that one condition.
TEST_F(UiTest, AButtonThatCannotBeUsedIgnoresTheClickAndTheSelectionStays) {
    const std::pair<const char*, std::function<void(Button&)>> blocked[] = {
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"component disabled", [](Button& b) { b.setEnabled(false); }},
        {"object inactive", [](Button& b) { b.gameObject()->setActive(false); }},
    };
    // Has no bindings, so clicking it moves the selection but leaves the call list empty, as the
    // checks in the loop need.
    Button* previous = button("Previous");
    events.click(*previous->gameObject());
    for (const auto& [what, block] : blocked) {
        SCOPED_TRACE(what);
        Button* b = button(what);
        b->onClick.bindings = {call("Ping")};
        // Applied after the binding is in place, so a click that got through would be heard as a
        // Ping.
        block(*b);
        EXPECT_FALSE(events.click(*b->gameObject()));
        EXPECT_TRUE(probe->calls.empty());
        EXPECT_EQ(events.currentSelectedGameObject(), previous->gameObject());
    }
}

// The events are sent to the label, a child without any handler of its own, and have to climb to
// the button's object, where both the Button and the EventTrigger sit.
TEST_F(UiTest, PressReleaseAndDragReachTheControlAboveTheLabelAndOnlyAReleaseOnItClicks) {
    Button* fire = button("Fire");
    fire->onClick.bindings = {call("Ping")};
    auto* trigger = fire->gameObject()->addComponent<EventTrigger>();
    trigger->pointerDown.bindings = {call("Flag", true)};
    trigger->pointerUp.bindings = {call("Flag", false)};
    trigger->drag.bindings = {call("Named", std::string("drag"))};
    GameObject* label = element("Label", fire->gameObject(), {0, 0}, {200, 100});
    label->addComponent<Text>()->text = "FIRE";
    GameObject* elsewhere = image("Elsewhere", canvas, {600, 600}, {10, 10})->gameObject();

    events.pointerDown(*label);
    events.drag(*label, {5, 0});
    // The release lands on another element, so the pressed object still gets its pointerUp, but
    // there is no click and nothing becomes selected. Pressing alone therefore does not select.
    EXPECT_FALSE(events.pointerUp(elsewhere));
    EXPECT_EQ(probe->calls, (Calls{"Flag true", "Named drag", "Flag false"}));
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);

    probe->calls.clear();
    events.pointerDown(*label);
    EXPECT_TRUE(events.pointerUp(label));
    // The trigger's release comes before the click's own binding, so "Flag false" stands ahead of
    // "Ping".
    EXPECT_EQ(probe->calls, (Calls{"Flag true", "Flag false", "Ping"}));
    EXPECT_EQ(events.currentSelectedGameObject(), fire->gameObject());
}

// Three bindings fail in different ways (no such method, an argument of the wrong type, a
// destroyed target) and a good one comes last, so its Ping shows that the failures did not stop
// the rest.
TEST_F(UiTest, ABrokenBindingIsLoggedAndTheOthersStillRun) {
    GameObject* gone = engine.create("Gone");
    gone->addComponent<UiProbe>();
    Button* b = button("Play");
    b->onClick.bindings = {call("Missing"), call("Number", std::string("three")),
                           UiBinding{gone, "UiProbe", "Ping", {}}, call("Ping")};
    // The target goes away after the binding was made. The frame runs before the mark is taken, so
    // whatever it may log is not counted among the three expected lines.
    engine.destroy(gone);
    engine.frame(1.0f / 60);
    const std::uint64_t mark = processLog().lastNumber();

    events.click(*b->gameObject());

    EXPECT_EQ(probe->calls, Calls{"Ping"});
    const auto lines = logSince(mark);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("UiProbe.Missing on /Screen failed: unknown method"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("UiProbe.Number on /Screen failed: expected integer"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("no target object"), std::string::npos) << lines[2];
}

TEST_F(UiTest, FillAmountAndScrollPositionsAreClampedOnEveryWrite) {
    Image* bar = image("Bar", canvas, {0, 0}, {100, 10});
    // NaN is a case of its own: comparisons with it are false, so a plain clamp by less-than would
    // let it through. Here it has to become 0.
    const std::pair<float, float> writes[] = {
        {-0.5f, 0.0f}, {0.25f, 0.25f}, {1.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [written, kept] : writes) {
        bar->fillAmount = written;
        EXPECT_EQ(bar->fillAmount.get(), kept) << written;
    }

    element("Scroll", canvas, {0, 0}, {100, 10})->addComponent<Scrollbar>();
    Console console(engine, 1.0f / 60);
    const std::pair<const char*, const char*> fields[] = {
        {"Image", "fillAmount"}, {"Scrollbar", "value"}, {"Scrollbar", "size"}};
    // The same limits have to hold for writes that arrive as console commands and name the field
    // by a string, not just for assignments in C++.
    for (const auto& [component, field] : fields) {
        // The values 2, -1 and 0.5 are exact in both float and double, so the answer can be
        // compared without a tolerance.
        for (const auto& [written, kept] : {std::pair{2.0, 1.0}, std::pair{-1.0, 0.0}, std::pair{0.5, 0.5}}) {
            Json set{
                {"op", "set"}, {"component", component}, {"field", field}, {"value", written}, {"path", "/Canvas/Bar"}};
            if (std::string(component) == "Scrollbar") set["path"] = "/Canvas/Scroll";
            EXPECT_EQ(console.handle(set)["ok"], true);
            // Reuses the command with only the operation changed, so the read goes to the same
            // object and field as the write.
            set["op"] = "get";
            EXPECT_EQ(console.handle(set)["value"], kept) << component << "." << field << " = " << written;
        }
    }
}

// Eight writes give four reports. 150 is cut to 100 and reported; 100 again is no change; a
// maximum of 50 pulls the value to 50; a minimum of 20 leaves it; 10 is raised to 20; a minimum of
// 0 and whole numbers leave 20 alone; 12.4 becomes 12. Changing a limit therefore reports only
// when it moves the value.
TEST_F(UiTest, ASliderClampsEveryWriteAndReportsEachChangeOnce) {
    auto* slider = element("Sensitivity", canvas, {0, 0}, {200, 20})->addComponent<Slider>();
    probe->slider = slider;
    slider->maxValue = 100;
    slider->onValueChanged.bindings = {call("SliderValue")};

    slider->value = 150;
    slider->value = 100;
    slider->maxValue = 50;
    slider->minValue = 20;
    slider->value = 10;
    slider->minValue = 0;
    slider->wholeNumbers = true;
    slider->value = 12.4f;
    EXPECT_EQ(probe->calls, (Calls{"Slider 100", "Slider 50", "Slider 20", "Slider 12"}));

    Console console(engine, 1.0f / 60);
    // A console write takes the same route as an assignment: -3 is raised to the minimum of 0 and
    // still reported through the binding.
    console.handle(
        Json::parse(R"({"op":"set","component":"Slider","field":"value","path":"/Canvas/Sensitivity","value":-3})"));
    EXPECT_EQ(slider->value.get(), 0.0f);
    EXPECT_EQ(probe->calls.back(), "Slider 0");
}

// A drag is turned from pixels into canvas units, divided by the control's length and multiplied
// by its range, here 50 - 10 = 40. The first drag adds 50 / 200 x 40 = 10 to 20; its vertical part
// of 30 has no effect on a horizontal slider.
TEST_F(UiTest, DraggingAnInteractableSliderOrScrollBarMovesItsValueAlongItsLength) {
    auto* slider = element("Zoom", canvas, {0, 0}, {200, 20})->addComponent<Slider>();
    slider->minValue = 10;
    slider->maxValue = 50;
    slider->value = 20;
    GameObject* handle = element("Handle", slider->gameObject(), {0, 0}, {20, 20});

    events.drag(*handle, {50, 30});  // a quarter of the 200 canvas units on a 1280 x 720 screen
    EXPECT_FLOAT_EQ(slider->value.get(), 30.0f);
    // 50 pixels are now 25 canvas units, an eighth of the length, which adds 5 and gives 35.
    Screen::setSize(2560, 1440);  // the same drag is half as far on a screen twice as dense
    events.drag(*handle, {50, 0});
    EXPECT_FLOAT_EQ(slider->value.get(), 35.0f);
    // Moving right now lowers the value: 100 pixels are 50 units, a quarter of the length, so 35
    // drops by 10 to 25.
    slider->direction = SlideDirection::rightToLeft;
    events.drag(*handle, {100, 0});
    EXPECT_FLOAT_EQ(slider->value.get(), 25.0f);

    slider->interactable = false;
    // Long enough to cross the whole slider, so any effect at all would show.
    events.drag(*handle, {400, 0});
    EXPECT_FLOAT_EQ(slider->value.get(), 25.0f);

    auto* scroll = element("Scroll", canvas, {0, 100}, {200, 20})->addComponent<Scrollbar>();
    // Leaves 100 of the 200 units for the handle to travel. The screen is still 2560 x 1440, so
    // the 100 pixel drag is 50 units, half of that travel.
    scroll->size = 0.5f;
    events.drag(*scroll->gameObject(), {100, 0});  // a quarter of the track; the handle has half of it to travel
    EXPECT_FLOAT_EQ(scroll->value.get(), 0.5f);
}

TEST_F(UiTest, HitTestingFindsTheTopmostRaycastTarget) {
    GameObject* top = makeCanvas("Top", 5);
    // Has the highest sorting order of the three canvases and its bar fills the screen, so it
    // would win at each point if world-space canvases took part in the hit test.
    GameObject* world = makeCanvas("World", 9);
    world->getComponent<Canvas>()->renderMode = RenderMode::worldSpace;
    image("HealthBar", world, {0, 0}, {1280, 720});
    image("Back", canvas, {0, 0}, {1280, 500});
    button("Play", {100, 100});
    button("Later", {250, 100});
    image("Cover", canvas, {100, 100}, {50, 50})->raycastTarget = false;
    // Created after the other elements of this canvas and as large as the screen, so it would
    // cover them all if inactive objects were considered.
    image("Hidden", canvas, {0, 0}, {1280, 720})->gameObject()->setActive(false);
    // Covers x 1000 to 1200 and y 450 to 550, and so lies over the back panel up to y 500. The
    // point at y 480 is in both.
    button("Popup", {1000, 450}, top);

    const std::pair<glm::vec2, std::string> points[] = {
        {{120, 120}, "Play"},                          // through the non-raycast cover
        {{300, 150}, "Later"},                         // the later sibling wins the overlap
        {{1050, 480}, "Popup"},                        // the higher sorting order wins over the back panel
        {{640, 20}, "Back"},    {{640, 600}, "none"},  // over the world-space bar only
    };
    for (const auto& [point, expected] : points) {
        const GameObject* hit = events.hitTest(point, referenceScreen);
        EXPECT_EQ(hit ? hit->name.str() : "none", expected) << point.x << "," << point.y;
        EXPECT_EQ(events.isPointerOverUi(point), expected != "none");
    }
    // Canvas units scale with the screen: the same spot on a screen twice the size.
    EXPECT_EQ(events.hitTest({2100, 960}, {2560, 1440})->name, "Popup");
}

// A bar turned a quarter about its centre stands upright; its child turns with
// it; a scaled badge catches the pointer over its scaled size; a mask's
// children are found only inside it, until the mask is switched off.
TEST_F(UiTest, HitTestsHonourTurnsScalesAndMasks) {
    // Moves the pivot to the middle, so the position means the centre and turns and scales happen
    // about it. The anchors stay at the parent's lower-left corner.
    const auto centred = [&](const char* name, GameObject* parent, glm::vec2 centre, glm::vec2 size) {
        Image* face = image(name, parent, centre, size);
        face->getComponent<RectTransform>()->pivot = glm::vec2(0.5f);
        return face->gameObject();
    };
    // Covers x 440 to 840 and y 340 to 380 before the turn, and x 620 to 660 and y 160 to 560
    // after it.
    GameObject* bar = centred("Bar", canvas, {640, 360}, {400, 40});
    bar->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // Its centre starts at {820, 360}, 180 to the right of the bar's centre. A quarter turn
    // anticlockwise takes it 180 above that centre, to {640, 540}.
    image("Tip", bar, {360, 0}, {40, 40});  // the bar's right end, before the turn
    // Grows from 50 to 100 units a side about its centre and reaches x 950 to 1050 and y 550 to
    // 650.
    centred("Badge", canvas, {1000, 600}, {50, 50})->transform().setLocalScale({2, 2, 1});
    GameObject* window = image("Window", canvas, {0, 0}, {200, 200})->gameObject();
    Mask* mask = window->addComponent<Mask>();
    // Runs from x 100 to 500 while the window ends at 200, so only its first 100 units can be hit
    // while the mask is on.
    image("Card", window, {100, 50}, {400, 100});

    const std::pair<glm::vec2, std::string> points[] = {
        {{640, 450}, "Bar"},    {{800, 360}, "none"},  // upright now: tall, not wide
        {{640, 540}, "Tip"},    {{820, 360}, "none"},  // the tip went round with it
        {{1045, 645}, "Badge"}, {{1060, 600}, "none"},  // twice its size about its centre
        {{150, 100}, "Card"},   {{300, 100}, "none"},  // the card's part outside the window is hidden
    };
    for (const auto& [point, expected] : points) {
        const GameObject* hit = events.hitTest(point, referenceScreen);
        EXPECT_EQ(hit ? hit->name.str() : "none", expected) << point.x << "," << point.y;
    }
    // The same point that gave "none" now finds the card, so it was the mask that hid it and not
    // the window's size.
    mask->setEnabled(false);
    const GameObject* unmasked = events.hitTest({300, 100}, referenceScreen);
    EXPECT_EQ(unmasked ? unmasked->name.str() : "none", "Card");
}

// Four ways to place an element are checked on four screens: pinned to a corner, stretched along
// an edge, scaled about the centre, and nested in a scaled parent. The expected rectangles are
// written in terms of the canvas size, since that size changes with the screen's shape.
TEST_F(UiTest, AnchorsAndPivotsKeepTheLayoutOnOtherScreens) {
    auto rect = [&](const char* name, GameObject* parent) {
        return engine.create(name, parent)->addComponent<RectTransform>();
    };
    // The pivot is the element's own top-right corner, kept 20 units inside the canvas's. The
    // lower-left corner is thus the canvas size less {120, 70}.
    RectTransform* corner = rect("TopRight", canvas);
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
    corner->anchoredPosition = {-20, -20};
    corner->sizeDelta = {100, 50};
    // Stretched between two anchors, so sizeDelta is added to the anchored width: -40 leaves 20
    // units free on each side, which makes it 1240 wide on a 1280 canvas.
    RectTransform* bar = rect("Bar", canvas);
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    bar->anchoredPosition = {0, 10};
    bar->sizeDelta = {-40, 60};
    // Keeps the default anchors and pivot, which the expected values show to be the middle. Scaled
    // by 2 it is 400 x 200 about a point 100 right of the centre, so on a 1280 x 720 canvas it
    // starts at {540, 260}.
    RectTransform* centre = rect("Centre", canvas);
    centre->anchoredPosition = {100, 0};
    centre->sizeDelta = {200, 100};
    centre->transform()->setLocalScale({2, 2, 1});
    // The parent's scale doubles both its offset and its size: 10 becomes 20 and 20 becomes 40.
    RectTransform* inner = rect("Inner", centre->gameObject());
    inner->anchorMin = inner->anchorMax = inner->pivot = {0, 0};
    inner->anchoredPosition = {10, 10};
    inner->sizeDelta = {20, 20};

    const Canvas& c = *canvas->getComponent<Canvas>();
    EXPECT_EQ(c.size({2560, 1440}), referenceScreen);
    // The width ratio is 2400 / 1280 = 1.875 and the height ratio 1080 / 720 = 1.5. The scale is
    // their geometric mean, about 1.677, which gives a canvas of about 1431 x 644 units.
    const glm::vec2 wide = c.size({2400, 1080});  // 20:9, width and height matched half each
    EXPECT_NEAR(wide.x, 1280 * std::sqrt(1.875f / 1.5f), 0.01f);
    EXPECT_NEAR(wide.y, 720 * std::sqrt(1.5f / 1.875f), 0.01f);

    for (const glm::vec2 screen :
         {glm::vec2(1280, 720), glm::vec2(2560, 1440), glm::vec2(2400, 1080), glm::vec2(1024, 768)}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        const glm::vec2 size = c.size(screen);
        auto expectRect = [&](const RectTransform* r, glm::vec2 min, glm::vec2 extent) {
            const Rect got = r->canvasRect(screen);
            EXPECT_NEAR(got.min.x, min.x, 1e-3f) << r->gameObject()->name;
            EXPECT_NEAR(got.min.y, min.y, 1e-3f) << r->gameObject()->name;
            EXPECT_NEAR(got.size.x, extent.x, 1e-3f) << r->gameObject()->name;
            EXPECT_NEAR(got.size.y, extent.y, 1e-3f) << r->gameObject()->name;
        };
        expectRect(corner, size - glm::vec2(120, 70), {100, 50});
        expectRect(bar, {20, 10}, {size.x - 40, 60});
        expectRect(centre, size / 2.0f + glm::vec2(100 - 200, -100), {400, 200});
        expectRect(inner, size / 2.0f + glm::vec2(100 - 200 + 20, -100 + 20), {40, 40});
        // This rectangle is in pixels, unlike canvasRect, so the margin of 20 units has to be
        // multiplied by the scale: at 2560 x 1440 it is 40 pixels.
        const Rect pixels = CanvasLayout::screenRectOf(*corner->gameObject(), screen);
        EXPECT_NEAR(pixels.max().x, screen.x - 20 * c.scaleFactor(screen), 1e-2f);
        EXPECT_NEAR(pixels.max().y, screen.y - 20 * c.scaleFactor(screen), 1e-2f);
    }
}

TEST_F(UiTest, ConsoleClickAndPointerTakeTheFingersPath) {
    Button* play = button("Play");
    play->onClick.bindings = {call("Named", std::string("play"))};
    // A refused click is still a command that worked: the answer has "ok" true and "clicked"
    // false, and the selection stays on Play.
    button("Locked", {400, 100})->interactable = false;
    Button* fire = button("Fire", {700, 100});
    auto* trigger = fire->gameObject()->addComponent<EventTrigger>();
    trigger->pointerDown.bindings = {call("Flag", true)};
    trigger->pointerUp.bindings = {call("Flag", false)};
    image("Back", canvas, {0, 0}, {10, 10});
    Console console(engine, 1.0f / 60);
    auto run = [&](const char* line) { return console.handle(Json::parse(line)); };

    EXPECT_EQ(run(R"({"op":"click","path":"/Canvas/Play"})"),
              Json::parse(R"({"ok":true,"clicked":true,"selected":"/Canvas/Play"})"));
    EXPECT_EQ(run(R"({"op":"click","path":"/Canvas/Locked"})"),
              Json::parse(R"({"ok":true,"clicked":false,"selected":"/Canvas/Play"})"));
    // Only the release can complete a click, so the answer to a press carries neither "clicked"
    // nor "selected".
    EXPECT_EQ(run(R"({"op":"pointer","path":"/Canvas/Fire","down":true})"), Json::parse(R"({"ok":true})"));
    EXPECT_EQ(run(R"({"op":"pointer","path":"/Canvas/Fire","down":false})"),
              Json::parse(R"({"ok":true,"clicked":true,"selected":"/Canvas/Fire"})"));
    // Fire has no onClick bindings, so its click changes the selection without adding an entry.
    EXPECT_EQ(probe->calls, (Calls{"Named play", "Flag true", "Flag false"}));

    // Back has an Image but nothing that takes a click or a press. The last two commands aim at a
    // valid target and fail on "down" alone; the number 1 is not taken for true.
    const std::pair<const char*, const char*> errors[] = {
        {R"({"op":"click","path":"/Canvas/Nowhere"})", "no object at \"/Canvas/Nowhere\""},
        {R"({"op":"click","path":"/Canvas/Back"})", "\"/Canvas/Back\" has no button"},
        {R"({"op":"pointer","path":"/Canvas/Back","down":true})", "\"/Canvas/Back\" has no control or EventTrigger"},
        {R"({"op":"pointer","path":"/Canvas/Fire"})", "missing \"down\""},
        {R"({"op":"pointer","path":"/Canvas/Fire","down":1})", "\"down\" must be true or false"},
    };
    for (const auto& [command, error] : errors) {
        const Json answer = run(command);
        EXPECT_EQ(answer["ok"], false) << command;
        EXPECT_EQ(answer.value("error", ""), error) << command;
    }
    // The count is the same as before the bad commands, so none of them reached a trigger on its
    // way to the error.
    EXPECT_EQ(probe->calls.size(), 3u);
}

// The assets are declared before the engine and so destroyed after it, which keeps the files in
// place for as long as the engine lives.
struct UiSceneTest : ::testing::Test {
    testing::TempAssets assets;
    Engine engine;
    UiSceneTest() {
        assets.buildList(R"(["Menu"])");
        engine.scenes().setAssetDirectory(assets.dir());
    }
    // The menu scene, with the play button's fields as given.
    void menu(const std::string& playFields) {
        // The text is pasted in unquoted and has to be a complete JSON object. Screen refers to a
        // slider that comes later in the file, so loading has to resolve paths across the whole
        // scene. The fill amount of 1.7 is out of range on purpose.
        assets.scene("Menu", R"({"scene": "Menu", "objects": [
            {"name": "Screen", "components": [{"type": "UiProbe", "fields": {"slider": "/Canvas/Sensitivity"}}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Play", "components": [
                    {"type": "RectTransform", "fields": {"anchoredPosition": [0, -100], "sizeDelta": [300, 80]}},
                    {"type": "Image", "fields": {"sprite": "button_play", "fillAmount": 1.7}},
                    {"type": "Button", "fields": )" +
                                 playFields + R"(}]},
                {"name": "Sensitivity", "components": [
                    {"type": "RectTransform"},
                    {"type": "Slider", "fields": {"value": 50, "maxValue": 100,
                        "onValueChanged": [{"target": "/Screen", "component": "UiProbe", "method": "SliderValue"}]}}]}
            ]}]})");
    }
};

TEST_F(UiSceneTest, AButtonFromASceneFileCallsItsBindingWhenAFingerTapsIt) {
    menu(R"({"onClick": [{"target": "/Screen", "component": "UiProbe", "method": "Named", "argument": "play"}]})");
    engine.scenes().loadNow(std::string("Menu"), engine);
    auto* probe = GameObject::find("Screen")->getComponent<UiProbe>();
    GameObject* play = GameObject::find("Play");
    EXPECT_EQ(play->getComponent<Image>()->fillAmount.get(), 1.0f);
    EXPECT_EQ(play->getComponent<Image>()->sprite.name, "button_play");
    EXPECT_EQ(probe->slider->value.get(), 50.0f);
    EXPECT_TRUE(probe->calls.empty());  // designer values send no events

    const glm::vec2 onPlay{640, 260};  // the centre of the button on a 1280 x 720 screen
    EventSystem& events = engine.service<EventSystem>();
    EXPECT_EQ(events.hitTest(onPlay, referenceScreen), play);
    // A finger's tap takes two frames: the press alone must call nothing, and the release with the
    // same finger id completes the click.
    engine.input().setTouches({Touch{3, onPlay, {0, 0}, TouchPhase::began}});
    engine.frame(1.0f / 60);
    EXPECT_TRUE(probe->calls.empty());
    engine.input().setTouches({Touch{3, onPlay, {0, 0}, TouchPhase::ended}});
    engine.frame(1.0f / 60);
    EXPECT_EQ(probe->calls, Calls{"Named play"});
    EXPECT_EQ(events.currentSelectedGameObject(), play);

    Console console(engine, 1.0f / 60);
    // Reads the binding back as the scene file wrote it, with the target as a path again, plus an
    // empty "args" list.
    EXPECT_EQ(console.handle(Json::parse(R"({"op":"get","component":"Button","field":"onClick"})"))["value"],
              Json::parse(R"([{"target": "/Screen", "component": "UiProbe", "method": "Named", "argument": "play",
                                "args": []}])"));
}

TEST_F(UiSceneTest, ABindingToNothingCallableIsALoadErrorNamingTheField) {
    // Each text is a fragment of the message. A component that is known but absent from the target
    // and one that is unknown altogether give different errors.
    const std::pair<const char*, const char*> broken[] = {
        {R"({"target": "/Screen", "component": "UiProbe", "method": "Nope"})",
         "unknown method \"UiProbe.Nope\" with 0"},
        {R"({"target": "/Screen", "component": "UiProbe", "method": "Ping", "argument": 1})", "with 1 argument"},
        {R"({"target": "/Screen", "component": "Slider", "method": "Ping"})", "\"/Screen\" has no Slider"},
        {R"({"target": "/Screen", "component": "Nothing", "method": "Ping"})", "unknown component \"Nothing\""},
        {R"({"target": "/Elsewhere", "component": "UiProbe", "method": "Ping"})", "no object at \"/Elsewhere\""},
        {R"({"component": "UiProbe", "method": "Ping"})", "no target object"},
    };
    for (const auto& [binding, error] : broken) {
        SCOPED_TRACE(binding);
        // A good binding goes first, so the broken one has index 1 and the "[1]" looked for below
        // shows that the message gives its place in the list.
        menu(std::string(R"({"onClick": [{"target": "/Screen", "component": "UiProbe", "method": "Ping"}, )") +
             binding + "]}");
        try {
            engine.scenes().loadNow(std::string("Menu"), engine);
            ADD_FAILURE() << "loaded";
        } catch (const SceneFileError& e) {
            const std::string what = e.what();
            for (const char* part : {"Menu.json", "/Canvas/Play", "Button.onClick", "[1]", error})
                EXPECT_NE(what.find(part), std::string::npos) << what << " lacks " << part;
        }
    }
}

// The target ".." is relative to the button, so it means the dialog around it. Each copy has to
// resolve it to its own dialog: had the copies kept the prototype's target, the Ping would land
// there.
TEST_F(UiSceneTest, ACopyOfATemplateCallsItsOwnObjects) {
    assets.templateFile("Dialog", R"({"template": "Dialog", "object": {"name": "Dialog",
        "components": [{"type": "RectTransform"}, {"type": "UiProbe"}],
        "children": [{"name": "Ok", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "fields": {"onClick": [{"target": "..", "component": "UiProbe", "method": "Ping"}]}}]}]}})");
    menu(R"({})");
    engine.scenes().loadNow(std::string("Menu"), engine);
    GameObject* canvas = GameObject::find("Canvas");
    GameObject* prototype = engine.scenes().templates().get("Dialog");
    GameObject* first = instantiate(*prototype, canvas);
    GameObject* second = instantiate(*prototype, canvas);

    // The dialog's only child is its Ok button.
    EXPECT_TRUE(engine.service<EventSystem>().click(*second->child(0)));

    EXPECT_EQ(second->getComponent<UiProbe>()->calls, Calls{"Ping"});
    EXPECT_TRUE(first->getComponent<UiProbe>()->calls.empty());
    EXPECT_TRUE(prototype->getComponent<UiProbe>()->calls.empty());
}

}  // namespace
}  // namespace hp
