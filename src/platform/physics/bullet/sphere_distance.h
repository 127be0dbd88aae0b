#pragma once
#include <optional>

#include <btBulletDynamicsCommon.h>

namespace hp {

// Distance between the surfaces of a sphere and a sphere, box or capsule,
// 0 where they meet or overlap: the answer Bullet's GJK gives (a shape's
// core grown by its margin) for a fraction of its work. Nothing for other
// shapes, scaled shapes or pairs without a sphere.
std::optional<btScalar> sphereSurfaceDistance(const btConvexShape& a, const btTransform& placeA,
                                              const btConvexShape& b, const btTransform& placeB);

// Whether the centre of one part (a box, capsule or sphere) lies well inside
// the core of the other, a box: then their surfaces meet.
bool centreInsideBox(const btConvexShape& a, const btTransform& placeA, const btConvexShape& b,
                     const btTransform& placeB);

}  // namespace hp
