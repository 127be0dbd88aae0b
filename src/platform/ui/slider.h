#pragma once
#include <glm/vec2.hpp>

#include "platform/ui/property.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slide_direction.h"
#include "platform/ui/ui_event.h"

namespace hp {

// A value between minValue and maxValue that the player drags. Every write of
// the value, or of the range, clamps it (and rounds it with wholeNumbers); a
// write that changes it calls onValueChanged. Those bindings get no value
// passed: a binding without an argument calls its method with none, and the
// method reads the slider, as a handler bound to a slider's changes does.
class Slider : public Selectable {
public:
    Property<Slider, float> minValue{this, &Slider::setMinValue, 0.0f};
    Property<Slider, float> maxValue{this, &Slider::setMaxValue, 1.0f};
    Property<Slider, bool> wholeNumbers{this, &Slider::setWholeNumbers, false};
    Property<Slider, float> value{this, &Slider::setValue, 0.0f};
    SlideDirection direction = SlideDirection::leftToRight;
    UiEvent onValueChanged;

    // Moves the value by a drag of `delta` pixels along the slider's rectangle:
    // its whole length spans the range. With wholeNumbers a drag of less than
    // half a step moves nothing.
    void drag(glm::vec2 delta, glm::vec2 screenSize);

    static void reflect(Reflect<Slider>& r);

private:
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);
    void setValue(float v);
};

}  // namespace hp
