#pragma once
#include <optional>

#include <btBulletDynamicsCommon.h>

namespace hp {

// Where a segment enters a shape: the fraction along it and the surface
// normal there, in world space.
struct ShapeRayHit {
    btScalar fraction;
    btVector3 normal;
};

// The exact entry of the segment `from`-`to` into a box, sphere or capsule
// (the shapes colliders make) placed at `place`. A segment that starts
// inside the shape does not enter it. Empty when it misses.
std::optional<ShapeRayHit> enterShape(const btCollisionShape& shape, const btTransform& place, const btVector3& from,
                                      const btVector3& to);

}  // namespace hp
