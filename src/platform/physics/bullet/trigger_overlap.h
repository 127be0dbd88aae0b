#pragma once
#include <btBulletDynamicsCommon.h>

namespace hp {

// Two shapes of a trigger pair within contact distance; a child index names
// the part of a compound, -1 a shape of its own.
struct TriggerOverlap {
    const btCollisionObject* a;
    const btCollisionObject* b;
    int childA, childB;
    float distance;  // 0 or less where they meet
};

}  // namespace hp
