#pragma once
#include <glm/vec2.hpp>

#include "platform/ui/property.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slide_direction.h"
#include "platform/ui/ui_event.h"

namespace hp {

// A scroll position 0..1 with a handle of `size` (a share of the track). Every
// write clamps both to 0..1; a write that changes the value calls
// onValueChanged, whose bindings get no value passed (see Slider).
class Scrollbar : public Selectable {
public:
    Property<Scrollbar, float> value{this, &Scrollbar::setValue, 0.0f};
    Property<Scrollbar, float> size{this, &Scrollbar::setSize, 0.2f};
    SlideDirection direction = SlideDirection::leftToRight;
    UiEvent onValueChanged;

    // Moves the value by a drag of `delta` pixels: the handle travels the track
    // less its own length.
    void drag(glm::vec2 delta, glm::vec2 screenSize);

    static void reflect(Reflect<Scrollbar>& r);

private:
    void setValue(float v);
    void setSize(float v);
};

}  // namespace hp
