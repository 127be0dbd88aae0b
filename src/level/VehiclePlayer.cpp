#include "level/VehiclePlayer.h"

namespace hp {

HP_COMPONENT(VehiclePlayer);

void VehiclePlayer::reflect(Reflect<VehiclePlayer>& r) { r.field("PlayerHealth", &VehiclePlayer::PlayerHealth); }

}  // namespace hp
