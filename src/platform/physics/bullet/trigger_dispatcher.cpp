/*
 * Splits Bullet's pairs into solid ones, which take the usual contact path, and ones with a
 * trigger, which only get a distance test. Each dispatch empties the overlap list and refills it
 * through the near callback, either from remembered results or by measuring the parts against each
 * other. After the last pair, the memory drops what this dispatch did not use, so the steps must
 * keep this order.
 */
#include "platform/physics/bullet/trigger_dispatcher.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/physics/bullet/sphere_distance.h"

namespace hp {
namespace {

// One convex part of an object, placed in the world.
struct Part {
    const btConvexShape* shape;
    btTransform place;
    int child;
};

// The casts are unchecked: a single shape, or each child of a compound, must be convex. A child's
// transform is relative to the object, hence the product that places it in the world.
template <class Visit>
void forEachPart(const btCollisionObject* object, const Visit& visit) {
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& place = object->getWorldTransform();
    if (!shape->isCompound()) return visit(Part{static_cast<const btConvexShape*>(shape), place, -1});
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        visit(Part{static_cast<const btConvexShape*>(compound->getChildShape(i)), place * compound->getChildTransform(i), i});
}

// Padding one side is enough, since reach is the whole gap allowed between the two, not a share
// for each.
bool boundsMeet(const Part& a, const Part& b, btScalar reach) {
    btVector3 lowA, highA, lowB, highB;
    a.shape->getAabb(a.place, lowA, highA);
    b.shape->getAabb(b.place, lowB, highB);
    const btVector3 pad(reach, reach, reach);
    return TestAabbAgainstAabb2(lowA - pad, highA + pad, lowB, highB);
}

// Distance between the surfaces, 0 where they meet or overlap. Most
// trigger pairs hold a sphere (the shots), met directly.
btScalar surfaceDistance(const Part& a, const Part& b) {
    // Tests whether there is an answer, not its value, so a distance of 0 also returns here.
    if (const std::optional<btScalar> direct = sphereSurfaceDistance(*a.shape, a.place, *b.shape, b.place))
        return *direct;
    // A soldier standing in a zone: GJK would only find that they overlap.
    if (centreInsideBox(*a.shape, a.place, *b.shape, b.place)) return 0;
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = b.place.getOrigin() - a.place.getOrigin();
    // Distance works on the cores without margins and returns false when they overlap, which
    // counts as touching. The margins come off afterwards.
    if (!btGjkEpaSolver2::Distance(a.shape, a.place, b.shape, b.place, guess, result)) return 0;
    return std::max<btScalar>(result.distance - a.shape->getMargin() - b.shape->getMargin(), 0);
}

}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    setNearCallback(&TriggerDispatcher::nearCallback);
    // Bullet looks up algorithms by the ordered pair of shape types, so both orders are
    // registered, and this flag marks the one where the box comes first.
    boxSphere_.m_swapped = true;
    registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
    registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
}

void TriggerDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                                  btDispatcher* dispatcher) {
    overlaps_.clear();
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    memory_.forgetUnused();
}

void TriggerDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->hasContactResponse() && b->hasContactResponse()) return defaultNearCallback(pair, dispatcher, info);
    // The cast holds because the constructor installs this callback only on its own object. A
    // refused pair adds no overlap and is not marked as used, so its remembered result goes at the
    // end of the dispatch.
    if (dispatcher.needsCollision(a, b)) static_cast<TriggerDispatcher&>(dispatcher).testOverlap(pair);
}

// Kept while within Bullet's contact distance, as a contact would be, so a
// trigger resting on a surface does not flicker in and out.
void TriggerDispatcher::testOverlap(const btBroadphasePair& pair) {
    if (const std::vector<Overlap>* known = memory_.recall(pair)) {
        overlaps_.insert(overlaps_.end(), known->begin(), known->end());
        return;
    }
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // An index rather than an iterator, because adding overlaps can reallocate the list.
    const std::size_t found = overlaps_.size();
    // The smaller threshold decides: with 0.02 and 0.01 a gap of 0.008 is kept and one of 0.01 is
    // not.
    const btScalar reach = std::min(a->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                                    b->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold));
    forEachPart(a, [&](const Part& partA) {
        forEachPart(b, [&](const Part& partB) {
            if (!boundsMeet(partA, partB, reach)) return;
            const btScalar distance = surfaceDistance(partA, partB);
            if (distance < reach) overlaps_.push_back({a, b, partA.child, partB.child, distance});
        });
    });
    // An empty range is stored too, so a pair found apart is not measured again until something
    // changes.
    memory_.remember(overlaps_.begin() + static_cast<std::ptrdiff_t>(found), overlaps_.end());
}

}  // namespace hp
