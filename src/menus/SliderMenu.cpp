/*
 * Runs a horizontal slide picker on a scroll value from 0 to 1, with the slides' centres evenly
 * spaced along it. Start lays out the strip and derives the step between centres, which the
 * per-frame code depends on. Each update snaps the bar toward the nearest slide, follows a pending
 * button target, scales the slides and moves the strip. Two positions are kept apart: the bar's
 * value is what is shown, and k is where the buttons lead.
 */
#include "menus/SliderMenu.h"

#include <algorithm>

#include "platform/game_math.h"
#include "platform/input.h"
#include "platform/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"

namespace hp {

HP_COMPONENT(SliderMenu);

namespace {

// The share of the remaining gap closed per update, not per second.
constexpr float easing = 0.1f;
constexpr float slotsBeside = 1.5f;  // an empty slot, then half of slide 0, before its centre
constexpr float slotsInView = 3;     // the slide in view and a neighbour on each side

RectTransform* rectOf(const Ref<GameObject>& object) { return object ? object->getComponent<RectTransform>() : nullptr; }

}  // namespace

void SliderMenu::reflect(Reflect<SliderMenu>& r) {
    r.staticField("currentweapon", &SliderMenu::currentweapon)
        .field("LevelThumbnails", &SliderMenu::LevelThumbnails)
        .field("ScrollContent", &SliderMenu::ScrollContent)
        .field("HorizontalScrollBar", &SliderMenu::HorizontalScrollBar)
        .field("Enable_Show_ScrollBar", &SliderMenu::Enable_Show_ScrollBar)
        .field("Element_Width", &SliderMenu::Element_Width)
        .field("Element_Height", &SliderMenu::Element_Height)
        .field("Element_Margin", &SliderMenu::Element_Margin)
        .field("Element_Scale", &SliderMenu::Element_Scale)
        .field("Transition_In", &SliderMenu::Transition_In)
        .field("Transition_Out", &SliderMenu::Transition_Out)
        .field("DesktopPlatform", &SliderMenu::DesktopPlatform)
        .field("k", &SliderMenu::k)
        .field("ButtonClicked", &SliderMenu::ButtonClicked)
        .field("n", &SliderMenu::n)
        .field("ScrollSteps", &SliderMenu::ScrollSteps)
        .field("SlidesNamePrefix", &SliderMenu::SlidesNamePrefix)
        .field("YourCanvas", &SliderMenu::YourCanvas)
        .field("SlidesInView", &SliderMenu::SlidesInView)
        .field("ShowButtons", &SliderMenu::ShowButtons)
        .field("ButtonSprite", &SliderMenu::ButtonSprite)
        .field("Background", &SliderMenu::Background)
        .field("PreviousSlideColor", &SliderMenu::PreviousSlideColor)
        .field("ActiveSlideColor", &SliderMenu::ActiveSlideColor)
        .field("NextSlideColor", &SliderMenu::NextSlideColor)
        .method("NextButton", &SliderMenu::NextButton)
        .method("PreviousButton", &SliderMenu::PreviousButton)
        .method("ContentDrag", &SliderMenu::ContentDrag);
}

void SliderMenu::start() {
    layOutSlides();
    n = static_cast<float>(slideCount() - 1);
    // Five slides give n = 4 and a step of 0.25. With fewer than two there is no gap to divide,
    // and the step is 0.
    ScrollSteps = slideCount() >= 2 ? 1 / n : 0;
}

void SliderMenu::layOutSlides() {
    const float count = static_cast<float>(slideCount());
    for (int i = 0; i < slideCount(); ++i) {
        RectTransform* slide = rectOf(LevelThumbnails[static_cast<std::size_t>(i)]);
        if (!slide) continue;
        slide->sizeDelta = {Element_Width, Element_Height};
        // Counted in half slots: slide 0 sits at 3 halves and slide 1 at 5, so neighbours are one
        // whole slot apart.
        slide->anchoredPosition = {static_cast<float>(3 + 2 * i) * (Element_Width / 2 + Element_Margin), 0};
    }
    if (ScrollContent) ScrollContent->sizeDelta = {slotWidth() * (count + 2), Element_Height};
    // As a scroll view sizes its bar: the share of the strip in view, so a drag follows the finger.
    if (HorizontalScrollBar && count >= 2) HorizontalScrollBar->size = slotsInView / (count + 2);
}

// Each slide owns half a step either side of its centre, upper edge included. With five slides,
// slide 2 owns values above 0.375 up to 0.625. Returns -1 for fewer than two slides or a value
// outside every range.
int SliderMenu::slideAt(float v) const {
    if (slideCount() < 2) return -1;
    const float s = ScrollSteps;
    for (int i = 0; i < slideCount(); ++i) {
        const float from = s * static_cast<float>(i - 1) + s / 2;
        const float to = std::clamp(s * static_cast<float>(i) + s / 2, 0.0f, 1.0f);
        if (from < v && v <= to) return i;
    }
    return -1;
}

float SliderMenu::easeToSlide(float v) const {
    const int i = slideAt(v);
    // With five slides, 0.4 belongs to slide 2 at 0.5 and moves to 0.41.
    return i < 0 ? v : v + (ScrollSteps * static_cast<float>(i) - v) * easing;
}

void SliderMenu::update() {
    if (!HorizontalScrollBar) return;
    Scrollbar& bar = *HorizontalScrollBar;
    bar.gameObject()->setActive(Enable_Show_ScrollBar);
    // On touch platforms the snap waits until no finger is down, so it does not pull against a
    // drag.
    if (!DesktopPlatform && Input::touchCount() == 0) bar.value = easeToSlide(bar.value);
    k = easeToSlide(k);
    const int inView = slideAt(bar.value);
    if (inView >= 0) highlight(inView);
    // Must follow the snap above. Both pull by a tenth, the snap to the old slide and this to the
    // next; in this order the bar can settle about 0.53 of a step along, just past the halfway
    // point where the snap changes sides. In the reverse order it would stall near 0.47.
    if (ButtonClicked) bar.value = bar.value + (k - bar.value) * easing;
    followScrollValue(bar.value);
}

void SliderMenu::highlight(int inView) {
    const float in = clamp01(Transition_In);
    const float out = clamp01(Transition_Out);
    for (int i = 0; i < slideCount(); ++i) {
        GameObject* slide = LevelThumbnails[static_cast<std::size_t>(i)].get();
        if (!slide) continue;
        Transform& t = slide->transform();
        const glm::vec2 scale(t.localScale());
        const glm::vec2 eased = i == inView ? lerp(scale, glm::vec2(Element_Scale), in) : lerp(scale, glm::vec2(1), out);
        // z stays 1: a flat scale would fold any model shown on the slide.
        t.setLocalScale({eased, 1});
        // Last among its siblings, the enlarged slide draws over its neighbours. Positions are set
        // explicitly, so the reordering moves nothing.
        if (i == inView) t.setAsLastSibling();
    }
    currentweapon = inView;
}

// The strip moves so that scroll position v sits in the middle of the view
// (the strip is anchored at the view's centre with its pivot on its left edge).
void SliderMenu::followScrollValue(float v) {
    if (!ScrollContent || slideCount() < 2) return;
    // With five slides and v = 0.5 the offset is 1.5 + 0.5 * 4 = 3.5 slots, the centre of slide 2.
    ScrollContent->anchoredPosition.x = -(slotsBeside + v * n) * slotWidth();
}

void SliderMenu::NextButton() {
    // Only the target moves here; update brings the bar to it. The clamp stops at the last slide
    // instead of wrapping round.
    k = std::clamp(k + ScrollSteps, 0.0f, 1.0f);
    ButtonClicked = true;
}

void SliderMenu::PreviousButton() {
    k = std::clamp(k - ScrollSteps, 0.0f, 1.0f);
    ButtonClicked = true;
}

void SliderMenu::ContentDrag() {
    // A drag cancels the button's pull, and k takes the bar's position so that the next press
    // steps from there.
    ButtonClicked = false;
    k = std::clamp(HorizontalScrollBar ? static_cast<float>(HorizontalScrollBar->value) : 0.0f, 0.0f, 1.0f);
}

// Jumps without easing by setting k and the bar together. An index out of range goes to the
// nearest end: 9 of five slides becomes 4, giving k = 1.
void SliderMenu::showSlide(int i) {
    if (slideCount() < 2 || !HorizontalScrollBar) return;
    const float step = 1 / static_cast<float>(slideCount() - 1);  // ScrollSteps, also before the first tick
    k = step * static_cast<float>(std::clamp(i, 0, slideCount() - 1));
    ButtonClicked = false;
    HorizontalScrollBar->value = k;
}

}  // namespace hp
