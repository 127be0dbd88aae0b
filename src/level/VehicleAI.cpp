#include "level/VehicleAI.h"

namespace hp {

HP_COMPONENT(VehicleAI);

void VehicleAI::reflect(Reflect<VehicleAI>& r) {
    r.field("Health", &VehicleAI::Health).field("healthCanvas", &VehicleAI::healthCanvas).field("Explosive", &VehicleAI::Explosive);
}

}  // namespace hp
