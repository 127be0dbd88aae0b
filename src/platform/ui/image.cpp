/*
 * Registers the image and its fields, and bounds its fill amount.
 */
#include "platform/ui/image.h"

#include "platform/ui/clamp_to_range.h"

namespace hp {

HP_COMPONENT(Image);

// Writes value_ directly, since assigning to fillAmount would call this setter again without end.
void Image::setFillAmount(float amount) { fillAmount.value_ = clampToRange(amount, 0.0f, 1.0f); }

void Image::reflect(Reflect<Image>& r) {
    reflectGraphic(r);
    r.field("sprite", &Image::sprite)
        .field("preserveAspect", &Image::preserveAspect)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount);
}

}  // namespace hp
