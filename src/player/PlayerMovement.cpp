#include "player/PlayerMovement.h"

namespace hp {

HP_COMPONENT(PlayerMovement);

void PlayerMovement::reflect(Reflect<PlayerMovement>& r) { r.field("PlayerHealth", &PlayerMovement::PlayerHealth); }

}  // namespace hp
