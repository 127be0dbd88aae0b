/*
 * Checks two shortcuts for Bullet shapes: the gap between a sphere and another shape, and whether
 * one shape's centre lies inside a box. Each is tried on placements worked out by hand and then on
 * random ones, where Bullet's GJK solver is the judge. The distance shortcut returns an empty
 * optional for pairs it doesn't handle, while the centre check answers false when it can't decide.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/physics/bullet/sphere_distance.h"

namespace hp {
namespace {

// Bullet's general answer, which the direct one must match.
btScalar gjkDistance(const btConvexShape& a, const btTransform& placeA, const btConvexShape& b,
                     const btTransform& placeB) {
    // The solver measures between the shapes without their margins, so both margins come off
    // afterwards. A sphere's margin is its whole radius, which leaves a point as its core. A false
    // return means the cores themselves meet; cores apart by less than the margins give a negative
    // number, which is raised to 0.
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = placeB.getOrigin() - placeA.getOrigin();
    if (!btGjkEpaSolver2::Distance(&a, placeA, &b, placeB, guess, result)) return 0;
    return std::max<btScalar>(result.distance - a.getMargin() - b.getMargin(), 0);
}

// The axis is normalized here, so it may have any length but zero. Left at their defaults, axis
// and angle give no turn.
btTransform at(btVector3 position, btVector3 axis = {0, 1, 0}, btScalar angle = 0) {
    return btTransform(btQuaternion(axis.normalized(), angle), position);
}

TEST(SphereDistance, KnownGapsAndOverlaps) {
    btSphereShape shot(0.05f);
    btBoxShape wall(btVector3(1, 1, 1));
    btCapsuleShape soldier(0.3f, 1.2f);
    struct Case {
        const btConvexShape* other;
        btTransform otherPlace;
        btVector3 shotAt;
        btScalar expected;
    };
    // Expected gaps are the distance between centres less what each shape covers. Off the face: 2
    // - 1 - 0.05 = 0.95. Beside the shaft, 0.4 is within the half height of 0.6, so 1 - 0.3 - 0.05
    // = 0.65. Above the cap: 2 - 0.6 - 0.3 - 0.05 = 1.05.
    const Case cases[] = {
        {&wall, at({0, 0, 0}), {2, 0, 0}, 0.95f},                          // off a face
        {&wall, at({0, 0, 0}, {0, 0, 1}, SIMD_HALF_PI), {0, 1.5f, 0}, 0.45f},  // turned box
        {&wall, at({0, 0, 0}), {0.5f, 0, 0}, 0},                           // inside
        {&soldier, at({5, 0, 0}), {5, 0.4f, 1}, 0.65f},                    // beside the shaft
        {&soldier, at({5, 0, 0}), {5, 2, 0}, 1.05f},                       // above the cap
        {&shot, at({0, 0, 3}), {0, 0, 3.05f}, 0},                          // two shots overlapping
    };
    for (const Case& c : cases) {
        const auto d = sphereSurfaceDistance(shot, at(c.shotAt), *c.other, c.otherPlace);
        ASSERT_TRUE(d.has_value());
        EXPECT_NEAR(*d, c.expected, 1e-5f);
        // The sphere may be either argument, and the result must be exactly equal, not just close.
        const auto swapped = sphereSurfaceDistance(*c.other, c.otherPlace, shot, at(c.shotAt));
        ASSERT_TRUE(swapped.has_value());
        EXPECT_EQ(*swapped, *d);
    }
}

// Boxes keep their margin inside, so corners are rounded: the distance near
// a corner shows whether the margin is counted as Bullet counts it.
TEST(SphereDistance, AgreesWithBulletsGeneralTestAnywhere) {
    btSphereShape shot(0.05f);
    btBoxShape box(btVector3(0.3f, 0.8f, 0.2f));
    btBoxShape thin(btVector3(1.0f, 0.01f, 1.0f));
    // The margin has to fit inside the half thickness of 0.01; 0.004 leaves a core of 0.006.
    thin.setMargin(0.004f);
    btCapsuleShape upright(0.25f, 1.0f);
    btCapsuleShapeX across(0.1f, 0.6f);
    // With no height between its caps, this capsule has the form of a ball of radius 0.2.
    btCapsuleShapeZ along(0.2f, 0.0f);
    btSphereShape ball(0.4f);
    const btConvexShape* others[] = {&box, &thin, &upright, &across, &along, &ball};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-1.5f, 1.5f), angle(-3.1f, 3.1f);
    for (const btConvexShape* other : others)
        for (int i = 0; i < 200; ++i) {
            // The fixed 1.0 in the axis keeps it from being zero, whatever the other two draws
            // are.
            const btTransform otherPlace = at({coordinate(random), coordinate(random), coordinate(random)},
                                              {coordinate(random), coordinate(random), 1.0f}, angle(random));
            const btTransform shotPlace = at({coordinate(random), coordinate(random), coordinate(random)});
            const auto d = sphereSurfaceDistance(shot, shotPlace, *other, otherPlace);
            ASSERT_TRUE(d.has_value());
            EXPECT_NEAR(*d, gjkDistance(shot, shotPlace, *other, otherPlace), 1e-5f) << other->getName() << " " << i;
        }
}

// An empty result differs from a distance of 0: it tells the caller to ask elsewhere. That covers
// a pair without a sphere, a cylinder, and a sphere scaled differently along its axes.
TEST(SphereDistance, LeavesOtherShapesToTheGeneralTest) {
    btSphereShape shot(0.05f);
    btBoxShape box(btVector3(1, 1, 1));
    btCylinderShape drum(btVector3(1, 1, 1));
    btSphereShape scaled(0.5f);
    scaled.setLocalScaling(btVector3(2, 1, 1));
    EXPECT_FALSE(sphereSurfaceDistance(box, at({0, 0, 0}), box, at({3, 0, 0})));
    EXPECT_FALSE(sphereSurfaceDistance(shot, at({0, 0, 0}), drum, at({3, 0, 0})));
    EXPECT_FALSE(sphereSurfaceDistance(scaled, at({0, 0, 0}), box, at({3, 0, 0})));
}

TEST(CentreInsideBox, SeesPartsStandingInABox) {
    btBoxShape zone(btVector3(1, 1, 1));
    btCapsuleShape soldier(0.3f, 1.2f);
    btBoxShape crate(btVector3(0.5f, 0.5f, 0.5f));
    btCylinderShape drum(btVector3(0.5f, 0.5f, 0.5f));
    const btTransform turned = at({0, 0, 0}, {1, 1, 0}, 0.7f);
    // The capsule's centre is about 0.54 from the box's centre, less than the half size of 1, so
    // it is inside however the box is turned.
    EXPECT_TRUE(centreInsideBox(zone, turned, soldier, at({0.5f, 0.2f, 0})));
    EXPECT_TRUE(centreInsideBox(soldier, at({0.5f, 0.2f, 0}), zone, turned));
    EXPECT_TRUE(centreInsideBox(crate, at({0.5f, 0, 0}), zone, at({0, 0, 0})));  // the crate's centre in the zone
    // Overlapping, but neither centre inside the other's core: a finer test decides.
    EXPECT_FALSE(centreInsideBox(zone, at({0, 0, 0}), soldier, at({1.1f, 0, 0})));
    // The crate reaches from 0.7 to 1.7 and so overlaps the zone, which ends at 1, but its centre
    // at 1.2 is outside.
    EXPECT_FALSE(centreInsideBox(zone, at({0, 0, 0}), crate, at({1.2f, 0, 0})));
    // A cylinder gets false even at the zone's very centre, so false never proves that two shapes
    // are apart.
    EXPECT_FALSE(centreInsideBox(zone, at({0, 0, 0}), drum, at({0, 0, 0})));
}

// Whatever it calls inside, Bullet's general test finds overlapping.
TEST(CentreInsideBox, AgreesWithBulletsGeneralTest) {
    btBoxShape zone(btVector3(0.8f, 0.3f, 0.5f));
    btCapsuleShape upright(0.25f, 1.0f);
    btBoxShape crate(btVector3(0.2f, 0.2f, 0.4f));
    const btConvexShape* others[] = {&upright, &crate};
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f), angle(-3.1f, 3.1f);
    int inside = 0;
    for (const btConvexShape* other : others)
        for (int i = 0; i < 300; ++i) {
            const btTransform zonePlace = at({0, 0, 0}, {coordinate(random), 1.0f, coordinate(random)}, angle(random));
            const btTransform otherPlace = at({coordinate(random), coordinate(random), coordinate(random)},
                                              {coordinate(random), coordinate(random), 1.0f}, angle(random));
            // Only positive answers are checked, because a negative one leaves the question open.
            if (!centreInsideBox(zone, zonePlace, *other, otherPlace)) continue;
            ++inside;
            btGjkEpaSolver2::sResults result;
            EXPECT_FALSE(btGjkEpaSolver2::Distance(&zone, zonePlace, other, otherPlace, btVector3(1, 0, 0), result))
                << other->getName() << " " << i;
        }
    EXPECT_GT(inside, 50);  // the placements put the test to work
}

}  // namespace
}  // namespace hp
