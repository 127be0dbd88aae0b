/*
 * Builds a slide strip in code and runs frames so that SliderMenu lays it out, snaps the scroll
 * bar to a slide and publishes that slide's index in the static currentweapon. The bar's value
 * runs from 0 to 1, with neighbouring slides one ScrollSteps apart. Arrow buttons move the target
 * k, while a touch or a drag takes control from the snapping.
 */
#include <gtest/gtest.h>

#include "menus/SliderMenu.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"

namespace hp {
namespace {

constexpr float third = 1.0f / 3;

// Four 200 x 300 slides with margins of 10 on a strip that is also the scroll bar.
struct Carousel {
    Engine engine;
    SliderMenu* menu = nullptr;
    Scrollbar* bar = nullptr;

    explicit Carousel(int slides = 4) {
        GameObject* view = engine.create("Carousel");
        GameObject* strip = engine.create("Strip", view);
        bar = strip->addComponent<Scrollbar>();
        menu = view->addComponent<SliderMenu>();
        menu->ScrollContent = strip->addComponent<RectTransform>();
        menu->HorizontalScrollBar = bar;
        menu->Element_Width = 200;
        menu->Element_Height = 300;
        menu->Element_Margin = 10;
        menu->Element_Scale = 1.2f;
        menu->Transition_In = menu->Transition_Out = 0.5f;
        for (int i = 0; i < slides; ++i) {
            GameObject* slide = engine.create("Slide" + std::to_string(i), strip);
            slide->addComponent<RectTransform>();
            menu->LevelThumbnails.emplace_back(slide);
        }
        // The index is static and survives from earlier tests; -1 is no slide, so a later change
        // proves that the menu published one.
        SliderMenu::currentweapon = -1;
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    Transform& slide(int i) { return menu->LevelThumbnails[static_cast<std::size_t>(i)]->transform(); }
};

TEST(SliderMenu, LaysTheSlidesOutWithAnEmptySlotAtEachEnd) {
    Carousel c;
    for (int i = 0; i < 4; ++i) {
        const RectTransform& r = *c.slide(i).gameObject()->getComponent<RectTransform>();
        // A slot is 200 + 2 * 10 = 220 wide and slot 0 stays empty, so slide 0 is centred at 330
        // and slide 1 at 550.
        EXPECT_FLOAT_EQ(r.anchoredPosition.x, static_cast<float>(3 + 2 * i) * 110) << i;
        EXPECT_EQ(r.sizeDelta, glm::vec2(200, 300)) << i;
    }
    EXPECT_EQ(c.menu->ScrollContent->sizeDelta, glm::vec2(220 * 6, 300));
    // Four slides have three gaps, hence n is 3 and a step is 1/3.
    EXPECT_FLOAT_EQ(c.menu->n, 3);
    EXPECT_FLOAT_EQ(c.menu->ScrollSteps, third);
}

TEST(SliderMenu, SnapsToTheSlideInViewAndEnlargesIt) {
    Carousel c;
    // Slides 0 and 1 rest at 0 and 0.333 with the halfway point at 0.167, so 0.2 belongs to slide
    // 1.
    c.bar->value = 0.2f;
    c.frames(120);
    EXPECT_NEAR(c.bar->value, third, 1e-3);
    EXPECT_EQ(SliderMenu::currentweapon, 1);
    EXPECT_NEAR(c.slide(1).localScale().x, 1.2f, 1e-3);
    EXPECT_FLOAT_EQ(c.slide(1).localScale().z, 1);
    EXPECT_EQ(c.slide(1).siblingIndex(), 3);  // drawn on top
    EXPECT_NEAR(c.slide(0).localScale().x, 1, 1e-3);
    // The strip moves so the slide in view sits in the middle of the view.
    EXPECT_NEAR(c.menu->ScrollContent->anchoredPosition.x, -(1.5f + 1) * 220, 0.5f);
}

TEST(SliderMenu, AFingerOnTheScreenHoldsThePosition) {
    Carousel c;
    c.engine.input().setTouches({Touch{0, {600, 300}, {0, 0}, TouchPhase::stationary}});
    c.bar->value = 0.2f;
    c.frames(30);
    EXPECT_FLOAT_EQ(c.bar->value, 0.2f);
}

TEST(SliderMenu, ArrowsStepOneSlideAndADragTakesOver) {
    Carousel c;
    c.menu->NextButton();
    c.menu->NextButton();
    EXPECT_NEAR(c.menu->k, 2 * third, 1e-6);
    c.frames(200);
    EXPECT_NEAR(c.bar->value, 2 * third, 1e-3);
    EXPECT_EQ(SliderMenu::currentweapon, 2);
    c.menu->PreviousButton();
    // Three frames leave the bar still travelling, so the drag has a target to replace with the
    // current value.
    c.frames(3);
    c.menu->ContentDrag();
    EXPECT_FALSE(c.menu->ButtonClicked);
    EXPECT_FLOAT_EQ(c.menu->k, c.bar->value);
    // Five steps of 1/3 would overshoot from anywhere on the bar; the target stops at 1.
    for (int i = 0; i < 5; ++i) c.menu->NextButton();
    EXPECT_FLOAT_EQ(c.menu->k, 1);
}

TEST(SliderMenu, OneSlideHasNoSpacingAndPublishesNothing) {
    Carousel c(1);
    c.frames(10);
    EXPECT_EQ(SliderMenu::currentweapon, -1);
}

}  // namespace
}  // namespace hp
