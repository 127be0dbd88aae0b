/*
 * Keeps value and size within 0..1 and turns pointer drags into value changes.
 */
#include "platform/ui/scrollbar.h"

#include "platform/game_object.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/clamp_to_range.h"

namespace hp {

HP_COMPONENT(Scrollbar);

void Scrollbar::setValue(float v) {
    const float next = clampToRange(v, 0.0f, 1.0f);
    // Compared after clamping, so writing 1.4 at value 1 sends no event.
    if (next == value.value_) return;
    value.value_ = next;
    if (sendsEvents()) onValueChanged.invoke();
}

void Scrollbar::setSize(float v) { size.value_ = clampToRange(v, 0.0f, 1.0f); }

void Scrollbar::drag(glm::vec2 delta, glm::vec2 screenSize) {
    // A handle that fills the track has no room to move, and the division below would be by zero.
    if (size >= 1.0f) return;
    const Rect track = CanvasLayout::screenRectOf(*gameObject(), screenSize);
    // The handle travels only the track less its own size: at size 0.75, a track share of 0.1
    // moves the value by 0.4. The assignment goes through setValue, which clamps it.
    value = value + trackShare(direction, delta, track.size) / (1.0f - size);
}

void Scrollbar::reflect(Reflect<Scrollbar>& r) {
    reflectSelectable(r);
    r.field("value", &Scrollbar::value)
        .field("size", &Scrollbar::size)
        .field("direction", &Scrollbar::direction)
        .field("onValueChanged", &Scrollbar::onValueChanged);
}

}  // namespace hp
