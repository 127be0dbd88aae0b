/*
 * Keeps a slider's value in its range. Drags and changes of range or rounding all end in setValue,
 * which clamps, rounds and fires onValueChanged.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/clamp_to_range.h"

namespace hp {

HP_COMPONENT(Slider);

void Slider::setValue(float v) {
    float next = clampToRange(v, minValue, maxValue);
    if (wholeNumbers) next = std::round(next);
    // An unchanged value leaves before the event, so a handler that writes the same value back
    // does not set off another round.
    if (next == value.value_) return;
    value.value_ = next;
    if (sendsEvents()) onValueChanged.invoke();
}

void Slider::setMinValue(float v) {
    minValue.value_ = v;
    setValue(value);
}

void Slider::setMaxValue(float v) {
    maxValue.value_ = v;
    setValue(value);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers.value_ = on;
    setValue(value);
}

void Slider::drag(glm::vec2 delta, glm::vec2 screenSize) {
    const Rect track = CanvasLayout::screenRectOf(*gameObject(), screenSize);
    // With a range of 0 to 10, a drag over a quarter of the track adds 2.5.
    value = value + trackShare(direction, delta, track.size) * (maxValue - minValue);
}

void Slider::reflect(Reflect<Slider>& r) {
    reflectSelectable(r);
    r.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value)
        .field("direction", &Slider::direction)
        .field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace hp
