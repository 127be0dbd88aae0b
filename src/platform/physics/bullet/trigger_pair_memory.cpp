/*
 * Keeps each trigger pair's last overlaps together with the state of both objects they were
 * measured from. A recall compares that state with the present one and either returns the stored
 * list or records the new state and waits for remember to supply the result. The pair in progress
 * is held in current_, so remember must follow the recall that returned null, before another pair
 * is recalled. A sweep after each dispatch removes the pairs that were not recalled.
 */
#include "platform/physics/bullet/trigger_pair_memory.h"

#include <cstring>

namespace hp {
namespace {

// Bitwise, so that a result kept for one input is never reused for another.
bool sameBits(const btVector3& a, const btVector3& b) { return std::memcmp(&a[0], &b[0], 3 * sizeof(btScalar)) == 0; }

bool sameBits(const btTransform& a, const btTransform& b) {
    for (int row = 0; row < 3; ++row)
        if (!sameBits(a.getBasis()[row], b.getBasis()[row])) return false;
    return sameBits(a.getOrigin(), b.getOrigin());
}

// A body can swap its shape for another; the shapes colliders make are
// told apart by their bounds and margin.
bool swapsShapes(const btCollisionObject& object, const btCollisionShape& shape) {
    return !shape.isCompound() && btRigidBody::upcast(&object) != nullptr;
}

}  // namespace

const std::vector<TriggerOverlap>* TriggerPairMemory::recall(const btBroadphasePair& pair) {
    // Ids 5 and 9 give 5 in the high half and 9 in the low one. The unsigned 32-bit casts keep a
    // negative id from spreading its sign into the other half.
    const auto key = (std::uint64_t(std::uint32_t(pair.m_pProxy0->m_uniqueId)) << 32) |
                     std::uint32_t(pair.m_pProxy1->m_uniqueId);
    Entry& entry = entries_[key];
    entry.usedAt = dispatches_;
    // Rehashing an unordered_map does not move its elements, so this pointer holds until the entry
    // is erased.
    current_ = &entry;
    const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (entry.known && matches(entry.a, a) && matches(entry.b, b)) return &entry.overlaps;
    // Stays false until remember runs, so a half-finished entry is never taken for an answer.
    entry.known = false;
    record(entry.a, a);
    record(entry.b, b);
    return nullptr;
}

void TriggerPairMemory::remember(std::vector<TriggerOverlap>::const_iterator first,
                                 std::vector<TriggerOverlap>::const_iterator last) {
    current_->overlaps.assign(first, last);
    current_->known = true;
}

void TriggerPairMemory::forgetUnused() {
    // The sweep must come before the count goes up. An entry stamped 1 survives while the count is
    // 1; if the next dispatch does not recall it, 1 no longer equals 2 and it goes.
    std::erase_if(entries_, [&](const auto& e) { return e.second.usedAt != dispatches_; });
    ++dispatches_;
    current_ = nullptr;
}

bool TriggerPairMemory::matches(const ObjectState& state, const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape != state.shape || !sameBits(object.getWorldTransform(), state.place)) return false;
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (compound->getUpdateRevision() != state.revision) return false;
        // Also keeps the index below within partPlaces.
        if (compound->getNumChildShapes() != static_cast<int>(state.partPlaces.size())) return false;
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            if (!sameBits(compound->getChildTransform(i), state.partPlaces[static_cast<std::size_t>(i)])) return false;
        return true;
    }
    // For other objects with a single shape, the same address and transform are enough.
    if (!swapsShapes(object, *shape)) return true;
    btVector3 low, high;
    // Bounds at the identity depend on the shape alone, not on where the body is.
    shape->getAabb(btTransform::getIdentity(), low, high);
    return sameBits(low, state.low) && sameBits(high, state.high) && shape->getMargin() == state.margin;
}

// Fills just the fields that matches reads for this kind of shape, so the two must change
// together.
void TriggerPairMemory::record(ObjectState& state, const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    state.place = object.getWorldTransform();
    state.shape = shape;
    state.partPlaces.clear();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        state.revision = compound->getUpdateRevision();
        for (int i = 0; i < compound->getNumChildShapes(); ++i) state.partPlaces.push_back(compound->getChildTransform(i));
    } else if (swapsShapes(object, *shape)) {
        shape->getAabb(btTransform::getIdentity(), state.low, state.high);
        state.margin = shape->getMargin();
    }
}

}  // namespace hp
