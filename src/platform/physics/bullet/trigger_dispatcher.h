#pragma once
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/sphere_box_contact.h"
#include "platform/physics/bullet/trigger_overlap.h"
#include "platform/physics/bullet/trigger_pair_memory.h"

namespace hp {

// Bullet's dispatcher, except that a pair with a trigger gets a plain
// overlap test instead of contact points: a trigger pushes nothing and
// only needs to know what it touches. A sphere meets a box by the closest
// point rather than Bullet's general convex test, at one point.
class TriggerDispatcher final : public btCollisionDispatcher {
public:
    using Overlap = TriggerOverlap;

    explicit TriggerDispatcher(btCollisionConfiguration* configuration);

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;
    // What the last dispatch found.
    const std::vector<Overlap>& overlaps() const { return overlaps_; }

private:
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    void testOverlap(const btBroadphasePair& pair);

    std::vector<Overlap> overlaps_;
    TriggerPairMemory memory_;
    SphereBoxContact::CreateFunc sphereBox_;
    SphereBoxContact::CreateFunc boxSphere_;
};

}  // namespace hp
