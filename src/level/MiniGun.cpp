#include "level/MiniGun.h"

namespace hp {

HP_COMPONENT(MiniGun);

void MiniGun::reflect(Reflect<MiniGun>& r) { r.staticField("isShieldAnim", &MiniGun::isShieldAnim); }

}  // namespace hp
