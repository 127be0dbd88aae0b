/*
 * Registers the mask and exposes its one setting to reflection.
 */
#include "platform/ui/mask.h"

namespace hp {

HP_COMPONENT(Mask);

void Mask::reflect(Reflect<Mask>& r) { r.field("showMaskGraphic", &Mask::showMaskGraphic); }

}  // namespace hp
