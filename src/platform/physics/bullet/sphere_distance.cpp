/*
 * Finds the gap between a sphere and a simple shape without running GJK. The sphere's centre is
 * moved into the other shape's frame, the nearest point of that shape's core is found, and both
 * margins come off the length. This suits a sphere because Bullet counts its whole radius as
 * margin, leaving a point for its core. The box test reads the same unscaled cores but only
 * answers yes when overlap is certain.
 */
#include "platform/physics/bullet/sphere_distance.h"

#include <algorithm>

namespace hp {
namespace {

// From a point in the shape's frame to the shape less its margin.
std::optional<btScalar> coreDistance(const btConvexShape& shape, const btVector3& point) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return point.length();
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin();
            // A margin larger than a half extent makes it negative, and std::clamp is undefined
            // when its low bound exceeds its high one.
            if (half.x() < 0 || half.y() < 0 || half.z() < 0) return std::nullopt;
            const btVector3 nearest(std::clamp(point.x(), -half.x(), half.x()), std::clamp(point.y(), -half.y(), half.y()),
                                    std::clamp(point.z(), -half.z(), half.z()));
            return (point - nearest).length();
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int up = capsule.getUpAxis();
            const btScalar half = capsule.getHalfHeight();
            btVector3 nearest(0, 0, 0);
            // The other two coordinates stay 0, so the nearest point lies on the segment between
            // the cap centres.
            nearest[up] = std::clamp(point[up], -half, half);
            return (point - nearest).length();
        }
        default:
            return std::nullopt;
    }
}

bool unscaled(const btConvexShape& shape) { return shape.getLocalScaling() == btVector3(1, 1, 1); }

// Far above float rounding in a level, far below any part's size.
constexpr btScalar clearDepth = 1e-4f;

bool centred(const btConvexShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE;
}

bool insideCore(const btConvexShape& box, const btTransform& placeBox, const btVector3& point) {
    if (box.getShapeType() != BOX_SHAPE_PROXYTYPE || !unscaled(box)) return false;
    const btVector3 half = static_cast<const btBoxShape&>(box).getHalfExtentsWithoutMargin();
    const btVector3 local = placeBox.invXform(point);
    // The negated comparison also turns away NaN. With a half extent of 0.96 a coordinate must
    // stay under 0.9599.
    for (int i = 0; i < 3; ++i)
        if (!(btFabs(local[i]) < half[i] - clearDepth)) return false;
    return true;
}

}  // namespace

std::optional<btScalar> sphereSurfaceDistance(const btConvexShape& a, const btTransform& placeA,
                                              const btConvexShape& b, const btTransform& placeB) {
    if (a.getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
        if (b.getShapeType() != SPHERE_SHAPE_PROXYTYPE) return std::nullopt;
        // b is a sphere here, so the swapped call cannot swap again.
        return sphereSurfaceDistance(b, placeB, a, placeA);
    }
    if (!unscaled(a) || !unscaled(b)) return std::nullopt;
    const std::optional<btScalar> core = coreDistance(b, placeB.invXform(placeA.getOrigin()));
    if (!core) return std::nullopt;
    // A sphere of radius 0.5, centred 3 along x from a box with core half extent 0.96 and margin
    // 0.04, has a core distance of 2.04 and so a gap of 1.5.
    return std::max<btScalar>(*core - a.getMargin() - b.getMargin(), 0);
}

bool centreInsideBox(const btConvexShape& a, const btTransform& placeA, const btConvexShape& b,
                     const btTransform& placeB) {
    if (!centred(a) || !centred(b)) return false;
    return insideCore(a, placeA, placeB.getOrigin()) || insideCore(b, placeB, placeA.getOrigin());
}

}  // namespace hp
