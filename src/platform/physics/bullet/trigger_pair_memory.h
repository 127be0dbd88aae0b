#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/trigger_overlap.h"

namespace hp {

// A trigger pair's overlap test depends only on where its two objects are
// and on their shapes, so its last answer holds while neither changes: most
// triggers and much of what they touch stand still. Pairs are known by
// their broadphase handles, which Bullet never reuses.
class TriggerPairMemory {
public:
    // The overlaps found for the pair when it was last tested, or null when
    // either side has changed since (or it is new). Counts as a use.
    const std::vector<TriggerOverlap>* recall(const btBroadphasePair& pair);
    // What the test just found for the pair last recalled.
    void remember(std::vector<TriggerOverlap>::const_iterator first, std::vector<TriggerOverlap>::const_iterator last);
    // After a dispatch: pairs it did not test are forgotten.
    void forgetUnused();

private:
    // Everything an object's overlap test reads.
    struct ObjectState {
        btTransform place;
        const btCollisionShape* shape = nullptr;
        int revision = 0;                     // a compound's count of part changes
        std::vector<btTransform> partPlaces;  // a compound's parts, which move without a count
        btVector3 low, high;                  // a body's single shape, in case another took its address
        btScalar margin = 0;
    };
    struct Entry {
        ObjectState a, b;
        std::uint64_t usedAt = 0;
        bool known = false;
        std::vector<TriggerOverlap> overlaps;
    };

    static bool matches(const ObjectState& state, const btCollisionObject& object);
    static void record(ObjectState& state, const btCollisionObject& object);

    std::unordered_map<std::uint64_t, Entry> entries_;
    Entry* current_ = nullptr;
    std::uint64_t dispatches_ = 1;
};

}  // namespace hp
