/*
 * Drives the physics layer through a real engine and checks it from outside: ray and overlap
 * queries, the joining of colliders to rigid bodies, the effect of forces, contact callbacks, and
 * the loading of colliders and bodies from a scene. A test places objects, brings the physics up
 * to date by running fixed steps or by an explicit transform sync, then asks a query or reads a
 * body or a recorder. The shapes are mostly of unit size, so an expected distance is the gap
 * between centres less half a side or a radius. The parameterised suites share one body per suite
 * and hold their numbers in tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/temp_assets.h"

namespace hp {
namespace {

constexpr float step = 0.02f;  // the engine's default fixed step

// Compares component by component. EXPECT_NEAR accepts a difference equal to its bound, so an eps
// of 0 asks for exact equality, as the freeze test does.
void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Writes down every contact its object hears of.
class ContactRecorder : public Component {
public:
    // These are plain pointers, so they may be followed only while the other object is alive.
    std::vector<Collider*> triggers;
    // Copies are stored, so contacts and relative velocity can still be read after the callback
    // has returned.
    std::vector<Collision> collisions;
    void onTriggerEnter(Collider& other) override { triggers.push_back(&other); }
    void onCollisionEnter(const Collision& c) override { collisions.push_back(c); }
};

// Each test gets a fixture of its own and so a fresh engine. Ray casts and overlap queries go
// through static functions of Physics, which is why the helpers that only query need no access to
// the engine member.
struct PhysicsTest : ::testing::Test {
    Engine engine;

    // The position is a world position even under a parent: a head placed at (0, 2.5, 5) below a
    // soldier at (0, 0, 5) sits 2.5 above him, not at z = 10.
    GameObject* place(const std::string& name, glm::vec3 position, GameObject* parent = nullptr) {
        GameObject* o = engine.create(name, parent);
        o->transform().setPosition(position);
        return o;
    }
    // The layer is set before the collider is added, so the collider finds it in place from the
    // start.
    template <class C>
    C* placeCollider(const std::string& name, glm::vec3 position, int layer = 0) {
        GameObject* o = place(name, position);
        o->layer = layer;
        return o->addComponent<C>();
    }
    Rigidbody* floatingBody(GameObject* o) {
        auto* body = o->addComponent<Rigidbody>();
        body->useGravity = false;
        return body;
    }
    // Each frame lasts exactly one fixed step, so n frames give n physics ticks and the expected
    // speeds and distances can be worked out per tick.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(step);
    }
    // Returns nothing on a miss, so a test must assert the result before it reads the hit. The
    // trigger choice is left at the default of raycast.
    static std::optional<RaycastHit> rayAlongZ(glm::vec3 origin, int mask = Physics::defaultRaycastLayers) {
        RaycastHit hit;
        if (!Physics::raycast(origin, {0, 0, 1}, hit, Physics::infinity, mask)) return std::nullopt;
        return hit;
    }
};

// ---- ray casts ----

struct RayCase {
    const char* what;
    glm::vec3 origin;
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    const char* expectedName;  // nullptr: no hit
    // Measured from the ray's origin; not read when no hit is expected.
    float expectedDistance;
};

class RaycastCases : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

// Along +z: a layer-2 box at 1, a disabled box at 2, a trigger at 3, a box at
// 5, a sphere on layer 8 at 10, a capsule at 15; unit sizes.
TEST_P(RaycastCases, FindsTheNearestColliderThatPassesTheFilters) {
    placeCollider<BoxCollider>("IgnoreRaycast", {0, 0, 1}, 2);
    placeCollider<BoxCollider>("Disabled", {0, 0, 2})->setEnabled(false);
    placeCollider<BoxCollider>("Trigger", {0, 0, 3})->isTrigger = true;
    placeCollider<BoxCollider>("Box", {0, 0, 5});
    placeCollider<SphereCollider>("Sphere", {0, 0, 10}, 8);
    // Laid along z, the capsule's front lies 1 before its centre, at z = 14. A ray from z = 11
    // therefore travels 3.0.
    placeCollider<CapsuleCollider>("Capsule", {0, 0, 15})->direction = 2;
    // No frame has run yet, so this sync is what carries the placements above to the physics
    // before the query.
    Physics::syncTransforms();

    const RayCase& c = GetParam();
    RaycastHit hit;
    // The direction has length 2, yet distances must come back in world units: the box at 5 is met
    // at 4.5, not at 2.25. The maximum distance is held to the same scale.
    const bool found = Physics::raycast(c.origin, {0, 0, 2}, hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(found, c.expectedName != nullptr);
    if (!found) return;
    EXPECT_EQ(hit.collider->gameObject()->name, c.expectedName);
    // None of these colliders has a rigid body, so the reported body is the collider's own object.
    EXPECT_EQ(hit.body, hit.collider->gameObject());
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
    expectNear(hit.point, c.origin + glm::vec3(0, 0, c.expectedDistance), 1e-3f);
    expectNear(hit.normal, {0, 0, -1}, 1e-3f);
}

// Masks hold one bit per layer, so this is bit 8. Its complement lets through every layer but that
// one.
constexpr int onlyLayer8 = 1 << 8;
constexpr QueryTriggerInteraction ignore = QueryTriggerInteraction::ignore;
constexpr QueryTriggerInteraction collide = QueryTriggerInteraction::collide;

// Two cases start the ray among the shapes. From z = 1.6 the layer-2 box, which ends at 1.5, is
// already behind, and the trigger's face at 2.5 is 0.9 away. From z = 5 the ray begins inside the
// box, which must not be reported, so the sphere's near side at 9.5 comes first, at 4.5. The limit
// of 4.4 ends just before the box face at 4.5.
INSTANTIATE_TEST_SUITE_P(
    Physics, RaycastCases,
    ::testing::Values(
        RayCase{"defaults skip layer 2, disabled and trigger", {0, 0, 0}, Physics::infinity,
                Physics::defaultRaycastLayers, ignore, "Box", 4.5f},
        RayCase{"all layers reach layer 2", {0, 0, 0}, Physics::infinity, Physics::allLayers, ignore,
                "IgnoreRaycast", 0.5f},
        RayCase{"triggers when asked", {0, 0, 1.6f}, Physics::infinity, Physics::allLayers, collide, "Trigger", 0.9f},
        RayCase{"mask picks the layer", {0, 0, 0}, Physics::infinity, onlyLayer8, ignore, "Sphere", 9.5f},
        RayCase{"mask of an empty layer", {0, 0, 0}, Physics::infinity, 1 << 9, ignore, nullptr, 0},
        RayCase{"short of the box", {0, 0, 0}, 4.4f, Physics::defaultRaycastLayers, ignore, nullptr, 0},
        RayCase{"from inside the box", {0, 0, 5}, Physics::infinity, Physics::defaultRaycastLayers, ignore,
                "Sphere", 4.5f},
        RayCase{"capsule along z", {0, 0, 11}, Physics::infinity, Physics::defaultRaycastLayers, ignore,
                "Capsule", 3.0f}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and names
        // must differ within a suite, so two descriptions may not become equal once their other
        // characters are replaced. The cast to unsigned char matters because isalnum is undefined
        // for negative char values.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(PhysicsTest, RaycastAllAndOverlapSphereApplyTheSameFilters) {
    placeCollider<BoxCollider>("Near", {0, 0, 2});
    placeCollider<SphereCollider>("Far", {0, 0, 6});
    placeCollider<BoxCollider>("Trigger", {0, 0, 4})->isTrigger = true;
    placeCollider<SphereCollider>("OtherLayer", {0, 0, 8}, 8);
    Physics::syncTransforms();

    // All four shapes lie within the range of 100. The trigger drops out by the default trigger
    // choice and the sphere at 8 by the mask; the remaining two must come nearest first.
    const std::vector<RaycastHit> hits = Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 100, ~onlyLayer8);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject()->name, "Near");
    EXPECT_EQ(hits[1].collider->gameObject()->name, "Far");

    // The query sphere covers z from 2.2 to 5.8, so it cuts into Near, which ends at 2.5, and Far,
    // which begins at 5.5. The names are sorted so that the check doesn't depend on the order of
    // the result.
    std::vector<std::string> touched;
    for (Collider* c : Physics::overlapSphere({0, 0, 4}, 1.8f)) touched.push_back(c->gameObject()->name);
    std::ranges::sort(touched);
    EXPECT_EQ(touched, (std::vector<std::string>{"Far", "Near"}));
    // A radius of 0.2 stays inside the trigger box, which spans 3.5 to 4.5, so only a query that
    // asks for triggers finds anything.
    EXPECT_EQ(Physics::overlapSphere({0, 0, 4}, 0.2f, Physics::allLayers, collide).size(), 1u);
}

// A hit names two objects: the collider that was struck and the owner of the rigid body it belongs
// to. This lets a caller tell head from body by the collider's tag and still reach the soldier as
// a whole.
TEST_F(PhysicsTest, ChildColliderReportsItsRigidBodyOwnerAsTheHitBody) {
    GameObject* soldier = place("Soldier", {0, 0, 5});
    soldier->tag = "EnemyBody";
    auto* bodyCollider = soldier->addComponent<CapsuleCollider>();  // before its body: it must join it
    bodyCollider->center = {0, 1, 0};
    Rigidbody* rb = soldier->addComponent<Rigidbody>();
    rb->isKinematic = true;
    GameObject* head = place("Head", {0, 2.5f, 5}, soldier);
    head->tag = "EnemyHead";
    auto* headCollider = head->addComponent<SphereCollider>();
    headCollider->radius = 0.25f;
    Physics::syncTransforms();

    EXPECT_EQ(bodyCollider->attachedRigidbody(), rb);
    EXPECT_EQ(headCollider->attachedRigidbody(), rb);
    std::optional<RaycastHit> hit = rayAlongZ({0, 2.5f, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, headCollider);
    EXPECT_EQ(hit->collider->gameObject()->tag, "EnemyHead");
    EXPECT_EQ(hit->body, soldier);
    // The head's centre is 5 away and its radius 0.25, which leaves 4.75.
    EXPECT_NEAR(hit->distance, 4.75f, 1e-3f);
    hit = rayAlongZ({0, 1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, bodyCollider);
    EXPECT_EQ(hit->body, soldier);

    rb->setEnabled(false);  // the colliders stay, on their own
    EXPECT_EQ(headCollider->attachedRigidbody(), nullptr);
    hit = rayAlongZ({0, 2.5f, 0});
    ASSERT_TRUE(hit);
    // With no active body above it, the collider reports its own object, so the hit body changes
    // from the soldier to the head.
    EXPECT_EQ(hit->body, head);
}

TEST_F(PhysicsTest, QueriesFollowCodeMovesResizingAndDestruction) {
    auto* box = placeCollider<BoxCollider>("Box", {0, 0, 5});
    GameObject* ball = place("Ball", {3, 0, 5});
    ball->addComponent<SphereCollider>();
    floatingBody(ball);
    ASSERT_TRUE(rayAlongZ({0, 0, 0}));

    box->transform()->setPosition({0, 10, 5});
    // A depth of 3 puts the near face at 5 - 1.5 = 3.5, so one ray confirms both the move and the
    // new size.
    box->size = {1, 1, 3};
    ball->transform().setPosition({-3, 0, 5});
    steps(1);
    EXPECT_FALSE(rayAlongZ({0, 0, 0}));
    std::optional<RaycastHit> moved = rayAlongZ({0, 10, 0});
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->distance, 3.5f, 1e-3f);
    EXPECT_FALSE(rayAlongZ({3, 0, 0}));
    ASSERT_TRUE(rayAlongZ({-3, 0, 0}));
    // The step must take over a position set by code, not write the body's old one back over it.
    expectNear(ball->transform().position(), {-3, 0, 5});

    box->transform()->setPosition({0, 20, 5});
    // A sync alone is enough for queries to see a move; no step has to run.
    Physics::syncTransforms();
    EXPECT_TRUE(rayAlongZ({0, 20, 0}));

    // Switching a collider off or on shows in the very next query, with neither a sync nor a step
    // between.
    box->setEnabled(false);
    EXPECT_FALSE(rayAlongZ({0, 20, 0}));
    box->setEnabled(true);
    EXPECT_TRUE(rayAlongZ({0, 20, 0}));
    destroy(box->gameObject());
    destroy(ball);
    // The destroyed objects are checked only after a further step has run.
    steps(1);
    EXPECT_FALSE(rayAlongZ({0, 20, 0}));
    EXPECT_FALSE(rayAlongZ({-3, 0, 0}));
}

// A box of unit size at (0, 0, 5), under a holder at the origin; a change
// made while the box's own transform is left alone must still reach the
// physics at the next sync.
struct StillChangeCase {
    const char* what;
    bool onBody;  // the holder is a rigid body and the box one of its parts
    std::function<void(GameObject& holder, BoxCollider& box)> change;
    // A zero origin means that the change leaves the box on the axis, and that only its distance
    // differs.
    glm::vec3 rayOrigin;  // along z, hitting the box only where the change put it
    float expectedDistance;
};

class StillChanges : public PhysicsTest, public ::testing::WithParamInterface<StillChangeCase> {};

TEST_P(StillChanges, ReachThePhysicsAtTheNextSync) {
    GameObject* holder = place("Holder", {0, 0, 0});
    if (GetParam().onBody) floatingBody(holder)->isKinematic = true;
    GameObject* boxObject = place("Box", {0, 0, 5}, holder);
    auto* box = boxObject->addComponent<BoxCollider>();
    // The box must first be known to the physics at its old place; otherwise the later sync could
    // pass simply by creating it with the changed values.
    steps(2);
    ASSERT_TRUE(rayAlongZ({0, 0, 0}));

    GetParam().change(*holder, *box);
    Physics::syncTransforms();
    std::optional<RaycastHit> hit = rayAlongZ(GetParam().rayOrigin);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, box);
    EXPECT_NEAR(hit->distance, GetParam().expectedDistance, 1e-3f);
    // Cases that move the box aside must also leave the old place empty. With a zero origin this
    // ray would be the one that has just hit, so the check is skipped.
    if (GetParam().rayOrigin != glm::vec3(0)) {
        EXPECT_FALSE(rayAlongZ({0, 0, 0})) << "still where it was";
    }
}

// The distances follow from the near face. Resized to a depth of 3, it lies at 5 - 1.5 = 3.5. A
// holder scaled by 0.5 along z halves both the offset and the depth, which gives 2.5 - 0.25 =
// 2.25. The sideways moves keep the depth of 1 and so the distance of 4.5.
INSTANTIATE_TEST_SUITE_P(
    Physics, StillChanges,
    ::testing::Values(
        StillChangeCase{"centerMoved", false, [](GameObject&, BoxCollider& b) { b.center = {4, 0, 0}; }, {4, 0, 0},
                        4.5f},
        StillChangeCase{"resized", false, [](GameObject&, BoxCollider& b) { b.size = {1, 1, 3}; }, {0, 0, 0}, 3.5f},
        StillChangeCase{"holderMoved", false, [](GameObject& h, BoxCollider&) { h.transform().setPosition({4, 0, 0}); },
                        {4, 0, 0}, 4.5f},
        StillChangeCase{"holderScaled", false,
                        [](GameObject& h, BoxCollider&) { h.transform().setLocalScale({1, 1, 0.5f}); }, {0, 0, 0},
                        2.25f},
        StillChangeCase{"partCenterMoved", true, [](GameObject&, BoxCollider& b) { b.center = {4, 0, 0}; }, {4, 0, 0},
                        4.5f},
        StillChangeCase{"bodyMoved", true, [](GameObject& h, BoxCollider&) { h.transform().setPosition({4, 0, 0}); },
                        {4, 0, 0}, 4.5f},
        StillChangeCase{"bodyTurned", true,
                        [](GameObject& h, BoxCollider&) {
                            // A quarter turn about y carries +z to +x, so the box goes from (0, 0,
                            // 5) to (5, 0, 0). A ray from z = -5 meets its face at z = -0.5, after
                            // 4.5.
                            h.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
                        },
                        {5, 0, -5}, 4.5f}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PhysicsTest, ABodysOwnColliderFollowsItsScaleAndCenterWhileTheBodyMoves) {
    GameObject* crate = place("Crate", {0, 0, 5});
    auto* box = crate->addComponent<BoxCollider>();
    floatingBody(crate)->isKinematic = true;
    steps(1);
    crate->transform().setPosition({0, 0, 6});
    crate->transform().setLocalScale({1, 1, 2});
    steps(1);
    std::optional<RaycastHit> hit = rayAlongZ({0, 0, 0});
    ASSERT_TRUE(hit);
    // Doubled in depth, the box reaches 1 before its centre at 6.
    EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);

    box->center = {2, 0, 0};
    crate->transform().setPosition({0, 0, 7});
    steps(1);
    hit = rayAlongZ({2, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 6.0f, 1e-3f);
    // The box now spans x from 1.5 to 2.5, so the axis must be clear.
    EXPECT_FALSE(rayAlongZ({0, 0, 0}));
}

// ---- bodies ----

struct ForceCase {
    ForceMode mode;
    // The speed gained in one step with drag left out; the test applies the drag itself.
    float expectedSpeedBeforeDrag;
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, OneStepGivesTheSpeedThatDragLeaves) {
    GameObject* o = place("Crate", {0, 5, 0});
    o->addComponent<BoxCollider>();
    Rigidbody* rb = floatingBody(o);
    rb->mass = 2;
    rb->drag = 3;
    rb->addForce({4, 0, 0}, GetParam().mode);
    steps(1);
    // Drag divides the speed by 1 + drag * step, here 1.06. For the impulse case, 4 / 2 = 2
    // becomes about 1.887.
    const float expected = GetParam().expectedSpeedBeforeDrag / (1 + rb->drag * step);
    expectNear(rb->velocity(), {expected, 0, 0}, 1e-5f);
    // The position advances with the speed reached in this step, not with the one before it, which
    // was zero.
    EXPECT_NEAR(o->transform().position().x, expected * step, 1e-5f);
    steps(1);
    // The force counts for one step only, so the second step does nothing but apply the drag
    // again.
    EXPECT_NEAR(rb->velocity().x, expected / (1 + rb->drag * step), 1e-5f);
}

// A force of 4 on a mass of 2 over one step of 0.02.
INSTANTIATE_TEST_SUITE_P(Physics, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::force, 4.0f / 2 * step},
                                           ForceCase{ForceMode::acceleration, 4.0f * step},
                                           ForceCase{ForceMode::impulse, 4.0f / 2},
                                           ForceCase{ForceMode::velocityChange, 4.0f}));

TEST_F(PhysicsTest, RelativeTorqueTurnsAboutTheBodysOwnAxis) {
    GameObject* o = place("Case", {0, 5, 0});
    o->transform().setEulerAngles({0, 90, 0});  // local z is world x
    o->addComponent<BoxCollider>();
    Rigidbody* rb = floatingBody(o);
    rb->mass = 2;
    // The torque is given about local z, so the spin must show up about world x; read as a world
    // axis it would appear about z.
    rb->addRelativeTorque({0, 0, 1}, ForceMode::impulse);
    steps(1);
    // A unit cube of mass 2 has inertia 2/6 about every axis.
    expectNear(rb->angularVelocity(), {3 / (1 + rb->angularDrag * step), 0, 0}, 1e-4f);
}

TEST_F(PhysicsTest, FreezeAllStopsAFallingBodyAndNoneReleasesIt) {
    GameObject* o = place("Block", {0, 10, 0});
    o->addComponent<BoxCollider>();
    Rigidbody* rb = o->addComponent<Rigidbody>();
    steps(10);
    EXPECT_LT(rb->velocity().y, -1.5f);
    rb->constraints = RigidbodyConstraints::freezeAll;
    steps(1);
    // Read after one step under the constraint, so the later comparison can be exact.
    const glm::vec3 held = o->transform().position();
    steps(5);
    expectNear(rb->velocity(), {0, 0, 0}, 0);
    expectNear(o->transform().position(), held, 0);

    rb->constraints = RigidbodyConstraints::none;
    rb->addForce({0, 0, 2}, ForceMode::velocityChange);  // takes the release at once
    steps(1);
    EXPECT_NEAR(rb->velocity().z, 2.0f, 1e-4f);
    // Gravity acts again as soon as the constraint is lifted, so the body also sinks while it
    // moves along z.
    EXPECT_LT(o->transform().position().y, held.y);
}

struct ExplosionCase {
    const char* what;
    glm::vec3 bodyAt;
    // Lowers the point from which the push is aimed, which adds lift; the falloff still uses the
    // distance to the real centre.
    float upwardsModifier;
    glm::vec3 expectedVelocity;
};

class Explosions : public PhysicsTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(Explosions, PushAwayWithFalloffAndLift) {
    GameObject* o = place("Barrel", GetParam().bodyAt);
    Rigidbody* rb = floatingBody(o);
    rb->addExplosionForce(10, {0, 0, 0}, 4, GetParam().upwardsModifier, ForceMode::velocityChange);
    // No step runs before this, so the velocity change has to be readable straight after the call.
    expectNear(rb->velocity(), GetParam().expectedVelocity);
}

// Strength falls off linearly as 1 - distance / radius. At 2 of 4 that is 10 * 0.5 = 5. At 1 of 4
// it is 7.5, aimed from (0, -1, 0) to (1, 0, 0), so x and y each get 7.5 / sqrt(2), about 5.3. At
// 5 the body is beyond the radius and stays at rest.
INSTANTIATE_TEST_SUITE_P(Physics, Explosions,
                         ::testing::Values(ExplosionCase{"halfway", {2, 0, 0}, 0, {5, 0, 0}},
                                           ExplosionCase{"lifted", {1, 0, 0}, 1, glm::vec3(7.5f, 7.5f, 0) / 1.41421356f},
                                           ExplosionCase{"outOfReach", {5, 0, 0}, 0, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- contacts ----

TEST_F(PhysicsTest, TriggerEntryReachesBothSidesOncePerStay) {
    auto* zone = placeCollider<BoxCollider>("HidePoint", {0, 0, 0});
    zone->isTrigger = true;
    zone->size = {2, 2, 2};
    auto* zoneRecorder = zone->gameObject()->addComponent<ContactRecorder>();
    GameObject* player = place("Player", {5, 0, 0});
    auto* playerCollider = player->addComponent<CapsuleCollider>();
    player->addComponent<Rigidbody>()->isKinematic = true;
    auto* playerRecorder = player->addComponent<ContactRecorder>();
    steps(2);
    EXPECT_TRUE(zoneRecorder->triggers.empty());

    player->transform().setPosition({0.5f, 0, 0});
    // Several steps inside the zone must still add up to a single entry.
    steps(5);
    ASSERT_EQ(zoneRecorder->triggers.size(), 1u);
    EXPECT_EQ(zoneRecorder->triggers[0], playerCollider);
    ASSERT_EQ(playerRecorder->triggers.size(), 1u);
    EXPECT_EQ(playerRecorder->triggers[0], zone);
    // An overlap with a trigger is reported as a trigger entry and not as a collision too.
    EXPECT_TRUE(zoneRecorder->collisions.empty());

    player->transform().setPosition({5, 0, 0});
    // The steps outside let the physics see the player leave; without them the two moves would
    // look like one unbroken stay.
    steps(2);
    player->transform().setPosition({0, 0, 0});
    steps(2);
    EXPECT_EQ(zoneRecorder->triggers.size(), 2u);
    EXPECT_EQ(playerRecorder->triggers.size(), 2u);
}

TEST_F(PhysicsTest, CollisionEntryIsDeliveredOnceWithTheOtherCollider) {
    auto* ground = placeCollider<BoxCollider>("Ground", {0, -0.5f, 0});
    ground->size = {20, 1, 20};
    auto* groundRecorder = ground->gameObject()->addComponent<ContactRecorder>();
    GameObject* crate = place("Crate", {0, 2, 0});
    auto* crateCollider = crate->addComponent<BoxCollider>();
    crate->addComponent<Rigidbody>();
    auto* crateRecorder = crate->addComponent<ContactRecorder>();
    // The underside starts 1.5 above the ground, a fall of roughly 0.55 s, so two seconds leave
    // ample time to settle. A bounce or a contact lost at rest would show as a second entry.
    steps(100);  // falls, lands and comes to rest

    ASSERT_EQ(crateRecorder->collisions.size(), 1u);
    const Collision& onCrate = crateRecorder->collisions[0];
    EXPECT_EQ(onCrate.collider, ground);
    EXPECT_EQ(onCrate.gameObject, ground->gameObject());
    ASSERT_FALSE(onCrate.contacts.empty());
    // The normal points towards the object that receives the callback: up for the crate, down for
    // the ground.
    expectNear(onCrate.contacts[0].normal, {0, 1, 0}, 1e-3f);
    EXPECT_NEAR(onCrate.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_LT(onCrate.relativeVelocity.y, -4.0f);  // about sqrt(2 g 1.5) on landing

    ASSERT_EQ(groundRecorder->collisions.size(), 1u);
    const Collision& onGround = groundRecorder->collisions[0];
    EXPECT_EQ(onGround.collider, crateCollider);
    EXPECT_EQ(onGround.gameObject, crate);
    expectNear(onGround.contacts[0].normal, {0, -1, 0}, 1e-3f);
    // The relative velocity has the opposite sign on this side, since each receiver is told of the
    // landing from its own view.
    EXPECT_GT(onGround.relativeVelocity.y, 4.0f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(crateRecorder->triggers.empty());
}

// Rounded bodies rest on a single contact point; pushed along the ground
// they must not lose and find it again.
TEST_F(PhysicsTest, BodiesPushedAlongTheGroundLandOnlyOnce) {
    struct Pusher : Component {
        Rigidbody* body = nullptr;
        void fixedUpdate() override { body->addForce({20, 0, 0}); }
    };
    auto* ground = placeCollider<BoxCollider>("Ground", {0, -0.5f, 0});
    // Reaches 200 to each side, so no runner gets to the edge during the test.
    ground->size = {400, 1, 400};
    std::vector<ContactRecorder*> recorders;
    auto addRunner = [&](auto* collider, RigidbodyConstraints constraints) {
        collider->material = {0.2f, 0.2f};
        // The collider's type depends on the lambda's auto parameter, so the template keyword is
        // needed for the compiler to parse the member call.
        auto* body = collider->gameObject()->template addComponent<Rigidbody>();
        body->drag = 4;
        body->constraints = constraints;
        // Set before the first step, because the pusher's fixedUpdate uses the pointer without a
        // null check.
        collider->gameObject()->template addComponent<Pusher>()->body = body;
        recorders.push_back(collider->gameObject()->template addComponent<ContactRecorder>());
    };
    // Each shape starts 0.1 above the ground and so has exactly one landing to report. The spacing
    // of 5 along z keeps the runners from touching one another, which would add entries.
    addRunner(placeCollider<SphereCollider>("Ball", {0, 0.6f, 0}), RigidbodyConstraints::none);
    addRunner(placeCollider<CapsuleCollider>("Soldier", {0, 1.1f, 5}), RigidbodyConstraints::freezeRotation);
    addRunner(placeCollider<BoxCollider>("Crate", {0, 0.6f, 10}), RigidbodyConstraints::none);
    steps(300);
    for (const ContactRecorder* r : recorders) {
        EXPECT_EQ(r->collisions.size(), 1u) << r->gameObject()->name;
        // Shows that the runner really travelled; one that stuck in place would pass the contact
        // check without testing anything.
        EXPECT_GT(r->gameObject()->transform().position().x, 20.0f) << r->gameObject()->name;
    }
}

TEST_F(PhysicsTest, HandlersMayDestroyWhatTheyTouch) {
    // The player's rule: a bullet entering its trigger is destroyed at once.
    struct BulletCatcher : Component {
        int caught = 0;
        void onTriggerEnter(Collider& other) override {
            ++caught;
            destroy(other.gameObject());
        }
    };
    auto* zone = placeCollider<SphereCollider>("Player", {0, 0, 0});
    zone->isTrigger = true;
    auto* catcher = zone->gameObject()->addComponent<BulletCatcher>();
    // A Ref turns false once its object is destroyed, so the last check doesn't have to touch a
    // dead pointer.
    Ref<GameObject> bullet = place("Bullet", {0, 3, 0});
    bullet->addComponent<SphereCollider>()->radius = 0.1f;
    bullet->addComponent<Rigidbody>()->useGravity = false;
    // At 50 units per second the bullet covers about 1 per step, so it comes down from 3 to the
    // middle of the zone in about three steps.
    bullet->getComponent<Rigidbody>()->setVelocity({0, -50, 0});
    steps(10);
    EXPECT_EQ(catcher->caught, 1);
    EXPECT_FALSE(bullet);
}

// ---- scene files ----

TEST_F(PhysicsTest, SceneFilesSetColliderAndBodyFields) {
    // The unqualified testing here is the project's own namespace inside hp, which is why
    // GoogleTest's is written with leading colons elsewhere.
    testing::TempAssets assets;
    assets.buildList(R"(["Level"])");
    assets.scene("Level", R"({"scene": "Level", "objects": [
        {"name": "Soldier", "transform": {"position": [0, 0, 5]}, "components": [
            {"type": "Rigidbody", "fields": {"mass": 80, "drag": 0.5, "angularDrag": 1, "useGravity": false,
                                             "isKinematic": true, "constraints": "freezeRotation"}},
            {"type": "CapsuleCollider", "fields": {"center": [0, 0.9, 0], "radius": 0.3, "height": 1.8,
                                                   "direction": 1, "isTrigger": false,
                                                   "material": {"staticFriction": 1, "dynamicFriction": 0.8}}}],
         "children": [
            {"name": "Head", "components": [{"type": "SphereCollider", "fields": {"center": [0, 2, 0], "radius": 0.2}}]},
            {"name": "Crate", "components": [{"type": "BoxCollider", "fields": {"size": [2, 1, 1], "isTrigger": true}}]}]}]})");
    // The directory has to be set before the load, which looks the scene up there.
    engine.scenes().setAssetDirectory(assets.dir());
    engine.scenes().loadNow(std::string("Level"), engine);

    GameObject* soldier = GameObject::find("Soldier");
    ASSERT_NE(soldier, nullptr);
    const Rigidbody* rb = soldier->getComponent<Rigidbody>();
    EXPECT_EQ(rb->mass, 80);
    EXPECT_EQ(rb->drag, 0.5f);
    EXPECT_EQ(rb->angularDrag, 1);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::freezeRotation);
    const auto* capsule = soldier->getComponent<CapsuleCollider>();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(capsule->material, (PhysicMaterial{1, 0.8f}));
    EXPECT_TRUE(soldier->child(1)->getComponent<BoxCollider>()->isTrigger);

    // The head has no transform of its own in the scene, so its sphere sits at the soldier's
    // position plus the centre: (0, 2, 5). The capsule ends at y = 1.8, so this ray meets only the
    // head, at 5 - 0.2 = 4.8.
    std::optional<RaycastHit> hit = rayAlongZ({0, 2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject()->name, "Head");
    EXPECT_EQ(hit->body, soldier);
    EXPECT_NEAR(hit->distance, 4.8f, 1e-3f);
    // At this height the ray passes above the crate's box, which ends at y = 0.5 and is a trigger
    // besides, and meets the capsule at 5 - 0.3 = 4.7.
    hit = rayAlongZ({0, 0.9f, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, capsule);
    EXPECT_NEAR(hit->distance, 4.7f, 1e-3f);
}

}  // namespace
}  // namespace hp
