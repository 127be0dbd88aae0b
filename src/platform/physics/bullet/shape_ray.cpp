/*
 * Finds where a segment enters a box, sphere or capsule by solving for it in the shape's own
 * frame, where the shape is centred and aligned with the axes. The transform only turns and
 * shifts, so a fraction found there holds in the world too, and only the normal has to be turned
 * back. The direction keeps the segment's full length, which makes t the fraction itself. Shape
 * types without a solver count as missed.
 */
#include "platform/physics/bullet/shape_ray.h"

#include <cmath>

namespace hp {
namespace {

// Segment o + t d, t in [0, 1], in the shape's own frame.
struct LocalRay {
    btVector3 o, d;
};

// Entry into a sphere of radius r at c: the smaller root of |o + t d - c| = r.
std::optional<btScalar> enterSphere(const LocalRay& ray, const btVector3& c, btScalar r) {
    const btVector3 m = ray.o - c;
    const btScalar a = ray.d.length2();
    const btScalar b = m.dot(ray.d);
    const btScalar k = m.length2() - r * r;
    // With k above 0 the start is outside, so both roots have the same sign and the smaller one is
    // the entry.
    if (k <= 0 || a == 0) return std::nullopt;  // starts inside, or no length
    const btScalar disc = b * b - a * k;
    if (disc < 0) return std::nullopt;
    // From (-3, 0, 0) along (4, 0, 0) to a unit sphere at the origin: a 16, b -12, k 8, disc 16,
    // so t = (12 - 4) / 16 = 0.5, at x = -1.
    const btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return std::nullopt;
    return t;
}

std::optional<ShapeRayHit> enterBox(const LocalRay& ray, const btVector3& half) {
    // The span of t inside all slabs so far, starting as the whole segment; once it is empty the
    // box is missed.
    btScalar enter = 0, exit = 1;
    int axis = -1;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const btScalar o = ray.o[i], d = ray.d[i], h = half[i];
        if (o < -h || o > h) inside = false;
        // Parallel to these faces: dividing by d is impossible, and the start alone decides.
        if (d == 0) {
            if (o < -h || o > h) return std::nullopt;
            continue;
        }
        btScalar t0 = (-h - o) / d, t1 = (h - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        // The slab entered last is where the box is entered, so its axis gives the normal. On an
        // edge, where two are equal, the earlier axis keeps it.
        if (t0 > enter) enter = t0, axis = i;
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
    }
    if (inside || axis < 0) return std::nullopt;
    btVector3 normal(0, 0, 0);
    normal[axis] = ray.d[axis] > 0 ? -1 : 1;
    return ShapeRayHit{enter, normal};
}

std::optional<ShapeRayHit> enterCapsule(const LocalRay& ray, int up, btScalar halfHeight, btScalar r) {
    btVector3 axis(0, 0, 0);
    axis[up] = 1;
    // Inside: within r of the core segment.
    const btScalar along = btClamped(ray.o[up], -halfHeight, halfHeight);
    if ((ray.o - axis * along).length2() <= r * r) return std::nullopt;
    std::optional<ShapeRayHit> best;
    auto consider = [&](btScalar t, const btVector3& normal) {
        if (!best || t < best->fraction) best = ShapeRayHit{t, normal};
    };
    // The side: |(o + t d) across the axis| = r, between the caps.
    const btVector3 o = ray.o - axis * ray.o[up];
    const btVector3 d = ray.d - axis * ray.d[up];
    const btScalar a = d.length2();
    if (a > 0) {
        const btScalar b = o.dot(d), k = o.length2() - r * r;
        const btScalar disc = b * b - a * k;
        // With k at or below 0 the start is already within the endless cylinder, so only a cap can
        // be entered. The same goes for a segment along the axis, where a is 0.
        if (disc >= 0 && k > 0) {
            const btScalar t = (-b - std::sqrt(disc)) / a;
            // Beyond halfHeight the cylinder has ended, and the caps decide.
            const btScalar height = ray.o[up] + t * ray.d[up];
            if (t >= 0 && t <= 1 && std::abs(height) <= halfHeight) consider(t, (o + d * t) / r);
        }
    }
    // Whole spheres will do: the half of each that faces the other lies inside the capsule, so a
    // segment reaching it has entered elsewhere at a smaller t, which consider() keeps.
    for (const btScalar cap : {halfHeight, -halfHeight})
        if (const auto t = enterSphere(ray, axis * cap, r)) consider(*t, (ray.o + ray.d * *t - axis * cap) / r);
    return best;
}

}  // namespace

std::optional<ShapeRayHit> enterShape(const btCollisionShape& shape, const btTransform& place, const btVector3& from,
                                      const btVector3& to) {
    const btTransform toLocal = place.inverse();
    // The start is a point and takes the shift as well; the direction is only turned.
    const LocalRay ray{toLocal(from), toLocal.getBasis() * (to - from)};
    std::optional<ShapeRayHit> hit;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            // Bullet stores a box's half extents less its margin, so the margin is added back to
            // get the real faces.
            hit = enterBox(ray, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
            break;
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            if (const auto t = enterSphere(ray, {0, 0, 0}, r)) hit = ShapeRayHit{*t, (ray.o + ray.d * *t) / r};
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            hit = enterCapsule(ray, capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius());
            break;
        }
        default: return std::nullopt;
    }
    if (hit) hit->normal = (place.getBasis() * hit->normal).normalized();
    return hit;
}

}  // namespace hp
