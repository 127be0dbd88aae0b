#pragma once
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/sphere_box_contact.h"

namespace hp {

// Bullet's dispatcher, except that a pair with a trigger gets a plain
// overlap test instead of contact points: a trigger pushes nothing and
// only needs to know what it touches. A sphere meets a box by the closest
// point rather than Bullet's general convex test, at one point.
class TriggerDispatcher final : public btCollisionDispatcher {
public:
    // Two shapes of a trigger pair within contact distance; a child index
    // names the part of a compound, -1 a shape of its own.
    struct Overlap {
        const btCollisionObject* a;
        const btCollisionObject* b;
        int childA, childB;
        float distance;  // 0 or less where they meet
    };

    explicit TriggerDispatcher(btCollisionConfiguration* configuration);

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;
    // What the last dispatch found.
    const std::vector<Overlap>& overlaps() const { return overlaps_; }

private:
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    void testOverlap(const btCollisionObject* a, const btCollisionObject* b);

    std::vector<Overlap> overlaps_;
    SphereBoxContact::CreateFunc sphereBox_;
    SphereBoxContact::CreateFunc boxSphere_;
};

}  // namespace hp
