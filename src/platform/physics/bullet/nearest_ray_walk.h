#pragma once
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace hp {

class GameRayCallback;

// Finds the same nearest hit as RayProbe under Bullet's own tree walk, for
// less: the smallest fraction, and among equal fractions the part Bullet's
// walk reaches first (its moving set before its resting set, in each tree a
// node's second child before its first, a compound's parts in order).
// Nodes are taken nearest first and those that start beyond the best hit
// so far are skipped, which Bullet's walk never does.
class NearestRayWalk {
public:
    void cast(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to, GameRayCallback& results);

private:
    struct Pending {
        const btDbvtNode* node;
        btScalar entry;  // distance along the ray where it enters the node's box
    };
    // Where a hit came from, to settle ties in Bullet's order.
    struct Source {
        int set;
        const btDbvtNode* leaf;
        int child;
    };

    void walk(const btDbvt& tree, int set);
    bool enters(const btDbvtNode& node, btScalar& entry) const;
    bool beyondBest(btScalar entry) const;
    void visit(const btDbvtNode& leaf, int set);
    void test(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& place,
              const Source& source);
    bool beats(btScalar fraction, const Source& source) const;

    btVector3 from_, to_, inverseDirection_;
    unsigned signs_[3] = {0, 0, 0};
    btScalar length_ = 0;
    GameRayCallback* results_ = nullptr;
    bool found_ = false;
    btScalar bestFraction_ = 1;
    Source best_{};
    std::vector<Pending> stack_;
};

}  // namespace hp
