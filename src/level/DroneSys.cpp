#include "level/DroneSys.h"

namespace hp {

HP_COMPONENT(DroneSys);

void DroneSys::reflect(Reflect<DroneSys>& r) {
    r.field("Health", &DroneSys::Health).field("healthCanvas", &DroneSys::healthCanvas).field("Explosive", &DroneSys::Explosive);
}

}  // namespace hp
