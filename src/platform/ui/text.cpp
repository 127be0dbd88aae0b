/*
 * Registers the text label and the fields it adds to Graphic's own.
 */
#include "platform/ui/text.h"

namespace hp {

HP_COMPONENT(Text);

void Text::reflect(Reflect<Text>& r) {
    reflectGraphic(r);
    r.field("text", &Text::text).field("fontSize", &Text::fontSize).field("alignment", &Text::alignment);
}

}  // namespace hp
