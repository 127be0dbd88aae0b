/*
 * Casts a segment through the broadphase's two trees and hands the callback each accepted hit that
 * beats the best so far, so the last one handed over is the nearest. The ray is set up and the
 * best hit cleared first, then tree 0 is walked before tree 1, and what the first finds prunes the
 * second. Box entries are distances along the ray while hits are fractions of it; length_ converts
 * between them. Ray, best hit and stack are members, so one object serves one cast at a time.
 */
#include "platform/physics/bullet/nearest_ray_walk.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "platform/physics/bullet/game_ray_callback.h"
#include "platform/physics/bullet/shape_ray.h"

namespace hp {
namespace {

// A node's box reaches at least the contact distance beyond its shapes, so
// a hit lies well past where the ray enters the box; this slack only
// covers rounding.
constexpr btScalar entrySlack = 0.005f;
// Rounding error grows with distance: at 1000 units this adds 0.01 to the fixed 0.005.
constexpr btScalar relativeEntrySlack = 1e-5f;

int depthOf(const btDbvtNode* node) {
    int depth = 0;
    for (; node->parent; node = node->parent) ++depth;
    return depth;
}

// In Bullet's walk a node's second child and all below it come before its first.
bool walkedFirst(const btDbvtNode* a, const btDbvtNode* b) {
    // Needs two different leaves of one tree. The deeper one climbs to the other's depth, then
    // both climb until they are siblings; neither leaf can be above the other, so they never merge
    // into one node.
    int depthA = depthOf(a), depthB = depthOf(b);
    for (; depthA > depthB; --depthA) a = a->parent;
    for (; depthB > depthA; --depthB) b = b->parent;
    while (a->parent != b->parent) a = a->parent, b = b->parent;
    return a->parent->childs[1] == a;
}

}  // namespace

void NearestRayWalk::cast(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                          GameRayCallback& results) {
    from_ = from;
    to_ = to;
    results_ = &results;
    found_ = false;
    bestFraction_ = 1;
    // The same ray setup as RayProbe's, so every box test matches Bullet's.
    const btVector3 direction = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
        // A huge number in place of infinity keeps 0 * infinity, a NaN, out of the slab test. An
        // origin between the two planes then gives a hugely negative and a hugely positive
        // distance, which limits nothing.
        inverseDirection_[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
        signs_[i] = inverseDirection_[i] < 0;
    }
    length_ = direction.dot(to - from);
    walk(broadphase.m_sets[0], 0);
    walk(broadphase.m_sets[1], 1);
}

// Bullet's slab test of a ray against a node's box, step for step.
inline bool NearestRayWalk::enters(const btDbvtNode& node, btScalar& entry) const {
    const btVector3& low = node.volume.Mins();
    const btVector3& high = node.volume.Maxs();
    auto slab = [&](int axis, btScalar& near, btScalar& far) {
        const btScalar lowT = (low[axis] - from_[axis]) * inverseDirection_[axis];
        const btScalar highT = (high[axis] - from_[axis]) * inverseDirection_[axis];
        // A ray running down the axis meets the high plane first. From 0 towards -x, a box from -3
        // to -2 gives lowT 3 and highT 2, swapped to near 2 and far 3.
        near = signs_[axis] ? highT : lowT;
        far = signs_[axis] ? lowT : highT;
    };
    btScalar tmin, tmax, near, far;
    slab(0, tmin, tmax);
    slab(1, near, far);
    if (tmin > far || near > tmax) return false;
    tmin = std::max(tmin, near);
    tmax = std::min(tmax, far);
    slab(2, near, far);
    if (tmin > far || near > tmax) return false;
    tmin = std::max(tmin, near);
    tmax = std::min(tmax, far);
    // Negative when the ray starts within the box, which then sorts ahead of boxes still to be
    // reached.
    entry = tmin;
    return tmin < length_ && tmax > 0;
}

void NearestRayWalk::walk(const btDbvt& tree, int set) {
    btScalar entry = 0;
    if (!tree.m_root || !enters(*tree.m_root, entry)) return;
    stack_.clear();
    stack_.push_back({tree.m_root, entry});
    while (!stack_.empty()) {
        const Pending next = stack_.back();
        stack_.pop_back();
        // Tested on popping, not on pushing, because the best hit may have come nearer while the
        // node waited.
        if (beyondBest(next.entry)) continue;
        if (next.node->isleaf()) {
            visit(*next.node, set);
            continue;
        }
        Pending children[2];
        int count = 0;
        for (const btDbvtNode* child : next.node->childs)
            if (enters(*child, entry)) children[count++] = {child, entry};
        // The last pushed is popped first, so the farther child goes in first: entries 2 and 5 are
        // pushed as 5, 2. Equal entries stay unswapped, which takes the second child first as
        // Bullet does.
        if (count == 2 && children[0].entry < children[1].entry) std::swap(children[0], children[1]);
        for (int i = 0; i < count; ++i) stack_.push_back(children[i]);
    }
}


bool NearestRayWalk::beyondBest(btScalar entry) const {
    if (!found_) return false;
    const btScalar bestDistance = bestFraction_ * length_;
    // Strictly greater, so a box entered right at the best distance is still opened and its ties
    // can be settled. With a best fraction of 0.5 over 100 units, only entries beyond 50.0055 are
    // skipped.
    return entry > bestDistance + entrySlack + relativeEntrySlack * bestDistance;
}

void NearestRayWalk::visit(const btDbvtNode& leaf, int set) {
    auto* proxy = static_cast<btBroadphaseProxy*>(leaf.data);
    if (!results_->needsCollision(proxy)) return;
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape& shape = *object.getCollisionShape();
    if (!shape.isCompound()) return test(object, shape, object.getWorldTransform(), {set, &leaf, -1});
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        test(object, *compound.getChildShape(i), object.getWorldTransform() * compound.getChildTransform(i),
             {set, &leaf, i});
}

void NearestRayWalk::test(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& place,
                          const Source& source) {
    const auto hit = enterShape(shape, place, from_, to_);
    // The callback is asked last, only about hits that would win. A refused hit leaves the best as
    // it was, so things behind it can still be found.
    if (!hit || !beats(hit->fraction, source) || !results_->accepts(object, source.child)) return;
    // Lives only for this call, so the callback must not keep the pointer to it.
    btCollisionWorld::LocalShapeInfo part{-1, source.child};
    btCollisionWorld::LocalRayResult result(&object, source.child >= 0 ? &part : nullptr, hit->normal, hit->fraction);
    results_->addSingleResult(result, true);
    found_ = true;
    bestFraction_ = hit->fraction;
    best_ = source;
}

bool NearestRayWalk::beats(btScalar fraction, const Source& source) const {
    if (fraction != bestFraction_) return fraction < bestFraction_;
    // Before the first hit bestFraction_ is 1, so a hit exactly at the segment's end does not
    // count, just as in RayProbe.
    if (!found_) return false;
    if (source.set != best_.set) return source.set < best_.set;
    if (source.leaf == best_.leaf) return source.child < best_.child;
    return walkedFirst(source.leaf, best_.leaf);
}

}  // namespace hp
