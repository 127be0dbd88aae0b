#include "level/EnemyBehavior.h"

namespace hp {

HP_COMPONENT(EnemyBehavior);

void EnemyBehavior::reflect(Reflect<EnemyBehavior>& r) {
    r.staticField("IsPlayerFiring", &EnemyBehavior::IsPlayerFiring)
        .field("Health", &EnemyBehavior::Health)
        .field("PathName", &EnemyBehavior::PathName);
}

}  // namespace hp
