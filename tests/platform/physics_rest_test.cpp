/*
 * Checks how Bullet-backed bodies rest, sleep, wake, obey masks, enter triggers and answer rays.
 * Tests build a small scene on a fixture that owns the engine, advance it in fixed frames, and
 * compare positions, recorded entries or Bullet's own state. Parameter tables hold the variants,
 * with expected values worked out from default half sizes and radii of 0.5. Ray tests call
 * Physics::syncTransforms so that a query sees placed colliders without a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet/physics_body.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace hp {
namespace {

constexpr float step = 0.02f;

// Keeps entries in order of arrival, repeats included, so a size of 1 proves both that the entry
// came and that it came once. The pointers are borrowed.
class EntryCounter : public Component {
public:
    std::vector<Collider*> triggers;
    std::vector<Collider*> collisions;
    void onTriggerEnter(Collider& other) override { triggers.push_back(&other); }
    void onCollisionEnter(const Collision& c) override { collisions.push_back(c.collider); }
};

struct RestTest : ::testing::Test {
    Engine engine;

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(step);
    }
    // The top face is at y = 0: centre -0.5 plus half the height of 1. A crate of half size 0.5
    // therefore rests with its centre at 0.5.
    BoxCollider* ground() {
        GameObject* o = engine.create("Ground");
        o->transform().setPosition({0, -0.5f, 0});
        auto* box = o->addComponent<BoxCollider>();
        box->size = {20, 1, 20};
        return box;
    }
    // `at` is the centre, so y = 0.6 starts the crate 0.1 above the ground. The position is set
    // first, so that the body is created there.
    Rigidbody* crate(glm::vec3 at) {
        GameObject* o = engine.create("Crate");
        o->transform().setPosition(at);
        o->addComponent<BoxCollider>();
        return o->addComponent<Rigidbody>();
    }
    // Bullet's own view of the body: whether it has gone to sleep.
    bool asleep(const Rigidbody& body) {
        btCollisionObjectArray& objects = engine.service<PhysicsWorld>().bulletWorld()->getCollisionObjectArray();
        // upcast gives null for collision objects that are not rigid bodies, and those are passed
        // over. For the others the user pointer must hold a PhysicsBody, since the cast is
        // unchecked; comparing addresses then finds the body asked for.
        for (int i = 0; i < objects.size(); ++i)
            if (const btRigidBody* b = btRigidBody::upcast(objects[i]))
                if (&static_cast<const PhysicsBody*>(b->getUserPointer())->rigidbody() == &body) return !b->isActive();
        ADD_FAILURE() << "no Bullet body for " << body.gameObject()->name;
        return false;
    }
};

// ---- resting bodies ----

struct WakeCase {
    const char* what;
    std::function<void(BoxCollider& ground, Rigidbody& crate)> disturb;
    // A unit vector, so that its dot product with the movement is the distance gone that way.
    glm::vec3 expectedMove;  // direction the crate must go within a few steps
};

class WakeCases : public RestTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(WakeCases, ARestingBodySleepsAndWakesWhenDisturbed) {
    BoxCollider* floor = ground();
    Rigidbody* body = crate({0, 0.6f, 0});
    steps(200);  // lands, then rests for more than the two seconds sleep takes
    // Without this check a crate that had never slept would pass the rest of the test without
    // waking.
    ASSERT_TRUE(asleep(*body));
    const glm::vec3 rest = body->transform()->position();
    EXPECT_NEAR(rest.y, 0.5f, 0.02f);

    GetParam().disturb(*floor, *body);
    // Ten steps are 0.2 s: free fall covers about 0.2 m in that time, and the upward push of 2 m/s
    // about 0.4 m, both well over the 0.05 asked for.
    steps(10);
    const glm::vec3 moved = body->transform()->position() - rest;
    EXPECT_GT(glm::dot(moved, GetParam().expectedMove), 0.05f) << "moved by " << moved.x << ", " << moved.y << ", "
                                                               << moved.z;
}

// Three cases take the support away; the others act on the crate itself through its velocity,
// position or gravity.
INSTANTIATE_TEST_SUITE_P(
    Physics, WakeCases,
    ::testing::Values(
        WakeCase{"groundDisabled", [](BoxCollider& g, Rigidbody&) { g.setEnabled(false); }, {0, -1, 0}},
        WakeCase{"groundDestroyed", [](BoxCollider& g, Rigidbody&) { destroy(g.gameObject()); }, {0, -1, 0}},
        WakeCase{"groundMovedAway", [](BoxCollider& g, Rigidbody&) { g.transform()->setPosition({50, -0.5f, 0}); },
                 {0, -1, 0}},
        WakeCase{"pushed", [](BoxCollider&, Rigidbody& c) { c.addForce({0, 0, 5}, ForceMode::velocityChange); },
                 {0, 0, 1}},
        WakeCase{"givenVelocity", [](BoxCollider&, Rigidbody& c) { c.setVelocity({3, 0, 0}); }, {1, 0, 0}},
        WakeCase{"liftedByCode", [](BoxCollider&, Rigidbody& c) { c.transform()->setPosition({0, 3, 0}); }, {0, 1, 0}},
        WakeCase{"freedOfGravityAndPushedUp",
                 [](BoxCollider&, Rigidbody& c) {
                     // Switching gravity off alone would leave a resting crate where it is, so the
                     // push supplies the movement to look for.
                     c.useGravity = false;
                     c.addForce({0, 2, 0}, ForceMode::velocityChange);
                 },
                 {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RestTest, ABodyStackedOnAnotherWakesWhenTheLowerOneGoes) {
    ground();
    Rigidbody* lower = crate({0, 0.6f, 0});
    Rigidbody* upper = crate({0, 1.7f, 0});
    steps(250);
    ASSERT_TRUE(asleep(*upper));
    const float rest = upper->transform()->position().y;
    destroy(lower->gameObject());
    steps(15);
    EXPECT_LT(upper->transform()->position().y, rest - 0.1f);
}

TEST_F(RestTest, AMovingBodyWakesWhatItRunsInto) {
    ground();
    Rigidbody* resting = crate({0, 0.6f, 0});
    steps(200);
    ASSERT_TRUE(asleep(*resting));
    // This is a box like the first. Centres 3 apart less two half sizes leave 2 to cover, about
    // 0.25 s at 8 m/s before friction, within the 0.6 s given.
    Rigidbody* ball = crate({-3, 0.6f, 0});
    ball->setVelocity({8, 0, 0});
    steps(30);
    EXPECT_GT(resting->transform()->position().x, 0.1f);
}

// ---- how soon bodies sleep ----

struct SleepDelayCase {
    const char* what;
    float sleepDelay;
    // Inclusive bounds, counted from 1. A negative earliestStep means that the crate must not fall
    // asleep at all.
    int earliestStep, latestStep;  // when the crate, resting from step 10 or so, first sleeps
};

class SleepDelays : public RestTest, public ::testing::WithParamInterface<SleepDelayCase> {};

TEST_P(SleepDelays, ARestingBodySleepsAfterItsOwnDelay) {
    ground();
    Rigidbody* body = crate({0, 0.52f, 0});
    body->sleepDelay = GetParam().sleepDelay;
    int firstAsleep = -1;
    // Stops at the first step that finds the crate asleep. The limit of 400 steps is 8 s, past the
    // latest bound of 265, so -1 afterwards stands for never.
    for (int i = 1; i <= 400 && firstAsleep < 0; ++i) {
        steps(1);
        if (asleep(*body)) firstAsleep = i;
    }
    if (GetParam().earliestStep < 0) {
        EXPECT_EQ(firstAsleep, -1);
        return;
    }
    EXPECT_GE(firstAsleep, GetParam().earliestStep);
    EXPECT_LE(firstAsleep, GetParam().latestStep);
    EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.02f);
}

// Lower bounds are the delay over the 0.02 s step: 0.25 s gives 12.5, hence 13, and 2 s gives 100.
// Upper bounds leave some 12 to 15 steps more for landing and settling.
INSTANTIATE_TEST_SUITE_P(Physics, SleepDelays,
                         ::testing::Values(SleepDelayCase{"atOnce", 0, 1, 12},
                                           SleepDelayCase{"aQuarterSecond", 0.25f, 13, 26},
                                           SleepDelayCase{"twoSecondsAsBefore", 2, 100, 115},
                                           SleepDelayCase{"fiveSeconds", 5, 250, 265},
                                           SleepDelayCase{"never", std::numeric_limits<float>::infinity(), -1, -1}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- collision masks ----

constexpr int debrisLayer = 2;
constexpr int allButDebris = ~(1 << debrisLayer);

struct MaskCase {
    const char* what;
    // Layers are bit numbers and masks are sets of bits: layer 7 is taken by a mask that contains
    // 1 << 7.
    int fallingLayer, fallingMask;
    int belowLayer, belowMask;  // belowMask 0: scenery without a body
    bool lands;
};

class CollisionMasks : public RestTest, public ::testing::WithParamInterface<MaskCase> {};

// Two bodies collide if each one's mask contains the other's layer. Scenery has no mask, so there
// the falling body's mask decides alone.
TEST_P(CollisionMasks, ABodyMeetsOnlyWhatEachSidesMaskTakes) {
    const MaskCase& c = GetParam();
    GameObject* below = engine.create("Below");
    below->layer = c.belowLayer;
    below->addComponent<BoxCollider>()->size = {4, 1, 4};
    // Held in place as a body, not as scenery: its own mask counts, yet it neither falls nor gives
    // way under the crate.
    if (c.belowMask != 0) {
        auto* body = below->addComponent<Rigidbody>();
        body->useGravity = false;
        body->constraints = RigidbodyConstraints::freezeAll;
        body->collisionMask = c.belowMask;
    }
    Rigidbody* falling = crate({0, 2, 0});
    // Layer and mask change after the collider and body were added, and must still hold for the
    // first contact.
    falling->gameObject()->layer = c.fallingLayer;
    falling->collisionMask = c.fallingMask;
    auto* hears = falling->gameObject()->addComponent<EntryCounter>();
    // The lower box's top is at 0.5, so a landed crate rests at 1.0. It gets there in under half a
    // second; if it passes through, 1.2 s takes it far below -1.
    steps(60);
    if (c.lands) {
        EXPECT_NEAR(falling->transform()->position().y, 1.0f, 0.02f);
        EXPECT_EQ(hears->collisions.size(), 1u);
    } else {
        EXPECT_LT(falling->transform()->position().y, -1.0f);
        EXPECT_TRUE(hears->collisions.empty());
    }
}

// In theLowerBodysMaskAlsoCounts the falling crate takes everything, but the lower mask lacks bit
// 0, the crate's layer, so they pass. In aMaskOfOtherLayersOnly layer 5 takes layer 7 and is taken
// in return, so the crate lands.
INSTANTIATE_TEST_SUITE_P(
    Physics, CollisionMasks,
    ::testing::Values(MaskCase{"everythingByDefault", debrisLayer, ~0, debrisLayer, ~0, true},
                      MaskCase{"debrisPassesDebris", debrisLayer, allButDebris, debrisLayer, allButDebris, false},
                      MaskCase{"debrisLandsOnOtherLayers", debrisLayer, allButDebris, 0, ~0, true},
                      MaskCase{"debrisPassesDebrisScenery", debrisLayer, allButDebris, debrisLayer, 0, false},
                      MaskCase{"theLowerBodysMaskAlsoCounts", 0, ~0, debrisLayer, ~(1 << 0), false},
                      MaskCase{"aMaskOfOtherLayersOnly", 5, 1 << 7, 7, ~0, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RestTest, AMaskChangedWhileTouchingLetsTheBodyThrough) {
    ground();
    Rigidbody* body = crate({0, 0.52f, 0});
    // 0.6 s is enough to settle but short of the two seconds that sleep takes, so the body is
    // awake and in contact when its mask changes.
    steps(30);
    ASSERT_NEAR(body->transform()->position().y, 0.5f, 0.02f);
    // Takes out layer 0, the ground's. A contact that already exists must be dropped, not just new
    // ones refused.
    body->collisionMask = ~1;
    steps(30);
    EXPECT_LT(body->transform()->position().y, -0.5f);
}

// Taking away or adding what a sleeping body cannot touch leaves it asleep.
TEST_F(RestTest, ASleepingBodyStaysAsleepWhenWhatItPassesThroughComesAndGoes) {
    ground();
    Rigidbody* resting = crate({0, 0.52f, 0});
    resting->collisionMask = allButDebris;
    steps(150);
    ASSERT_TRUE(asleep(*resting));

    GameObject* shell = engine.create("Shell");
    shell->layer = debrisLayer;
    // Inside the sleeping crate, which spans x from -0.5 to 0.5, so the shapes overlap and the
    // masks are all that keeps them from touching.
    shell->transform().setPosition({0.3f, 0.5f, 0});
    shell->addComponent<SphereCollider>()->radius = 0.1f;  // scenery for a moment, then part of its body
    shell->addComponent<Rigidbody>()->collisionMask = allButDebris;
    steps(2);
    // Removing a support wakes a body, as the wake cases show; this shell supported nothing the
    // crate could feel.
    destroy(shell);
    steps(2);
    EXPECT_TRUE(asleep(*resting));

    GameObject* block = engine.create("Block");
    block->transform().setPosition({0.3f, 0.5f, 0});
    block->addComponent<SphereCollider>()->radius = 0.1f;
    steps(2);
    EXPECT_FALSE(asleep(*resting)) << "scenery it can touch wakes it";
}

// A body whose colliders are all off is in no pair; its first collider back
// finds what came near meanwhile.
TEST_F(RestTest, ABodyWhoseColliderReturnsMeetsWhatCameWhileItHadNone) {
    GameObject* crate = engine.create("Crate");
    crate->transform().setPosition({0, 1, 0});
    auto* box = crate->addComponent<BoxCollider>();
    // Without gravity the crate hangs still, so a rise above y = 1 can only come from the shelf
    // pushing it out.
    crate->addComponent<Rigidbody>()->useGravity = false;
    auto* hears = crate->addComponent<EntryCounter>();
    steps(2);
    box->setEnabled(false);
    steps(2);
    GameObject* shelf = engine.create("Shelf");
    shelf->transform().setPosition({0, 0.45f, 0});
    shelf->addComponent<BoxCollider>()->size = {2, 0.2f, 2};  // its top 5 cm into the crate
    steps(2);
    box->setEnabled(true);
    steps(3);
    ASSERT_EQ(hears->collisions.size(), 1u);
    EXPECT_GT(crate->transform().position().y, 1.0f);
}

// ---- trigger overlaps ----

// Each trigger shape meets each solid shape exactly when their surfaces do.
struct TouchCase {
    const char* what;
    std::function<Collider*(GameObject&)> trigger;  // at the origin
    std::function<Collider*(GameObject&)> solid;
    float reach;  // distance along x at which the surfaces touch
};

class TriggerTouchCases : public RestTest, public ::testing::WithParamInterface<TouchCase> {};

Collider* sphere(GameObject& o) { return o.addComponent<SphereCollider>(); }  // radius 0.5
Collider* box(GameObject& o) { return o.addComponent<BoxCollider>(); }        // half size 0.5
Collider* capsule(GameObject& o) {                                            // radius 0.5, height 2
    return o.addComponent<CapsuleCollider>();
}

// Positions 0.01 to either side of `reach` bracket the surface: with a reach of 1.0 the mover must
// not enter at 1.01 and must at 0.99.
TEST_P(TriggerTouchCases, EntersOnlyOnceTheSurfacesMeet) {
    GameObject* zone = engine.create("Zone");
    Collider* trigger = GetParam().trigger(*zone);
    trigger->isTrigger = true;
    auto* zoneHears = zone->addComponent<EntryCounter>();
    GameObject* mover = engine.create("Mover");
    mover->transform().setPosition({GetParam().reach + 0.01f, 0, 0});
    Collider* solid = GetParam().solid(*mover);
    // Kinematic, so that the mover stays where the test puts it, with neither gravity nor contacts
    // shifting it.
    mover->addComponent<Rigidbody>()->isKinematic = true;
    steps(3);
    EXPECT_TRUE(zoneHears->triggers.empty()) << "entered from a gap of 0.01";

    mover->transform().setPosition({GetParam().reach - 0.01f, 0, 0});
    steps(3);
    ASSERT_EQ(zoneHears->triggers.size(), 1u);
    EXPECT_EQ(zoneHears->triggers[0], solid);
    // Back off by less than the contact distance: still inside, no second entry.
    mover->transform().setPosition({GetParam().reach + 0.001f, 0, 0});
    steps(2);
    mover->transform().setPosition({GetParam().reach - 0.01f, 0, 0});
    steps(2);
    EXPECT_EQ(zoneHears->triggers.size(), 1u);
}

// Each reach is two half widths of 0.5 added. The capsules stand upright, so along x their radius
// counts and not their height.
INSTANTIATE_TEST_SUITE_P(Physics, TriggerTouchCases,
                         ::testing::Values(TouchCase{"sphereSphere", sphere, sphere, 1.0f},
                                           TouchCase{"sphereBox", sphere, box, 1.0f},
                                           TouchCase{"boxBox", box, box, 1.0f},
                                           TouchCase{"capsuleBox", capsule, box, 1.0f},
                                           TouchCase{"boxCapsule", box, capsule, 1.0f},
                                           TouchCase{"capsuleSphere", capsule, sphere, 1.0f}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(RestTest, ATriggerMeetsEachPartOfABodyAndWhatItsBodyCarries) {
    GameObject* zone = engine.create("Zone");
    auto* trigger = zone->addComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {1, 4, 1};
    auto* zoneHears = zone->addComponent<EntryCounter>();
    GameObject* soldier = engine.create("Soldier");
    soldier->transform().setPosition({5, 0, 0});
    auto* torso = soldier->addComponent<CapsuleCollider>();
    soldier->addComponent<Rigidbody>()->isKinematic = true;
    GameObject* head = engine.create("Head", soldier);
    head->transform().setLocalPosition({0, 1.2f, 0});
    auto* headBall = head->addComponent<SphereCollider>();
    headBall->radius = 0.2f;
    steps(2);
    // The torso now begins at x = 0.6 - 0.5 = 0.1 and the head ball at 0.6 - 0.2 = 0.4, both
    // inside the zone's edge at 0.5. The zone reaches y = 2, above the head at 1.2.
    soldier->transform().setPosition({0.6f, 0, 0});
    steps(2);
    // One entry for each collider, not one for the body, even though the head has no Rigidbody of
    // its own. Their order is left open, hence the searches.
    ASSERT_EQ(zoneHears->triggers.size(), 2u);
    EXPECT_NE(std::find(zoneHears->triggers.begin(), zoneHears->triggers.end(), torso), zoneHears->triggers.end());
    EXPECT_NE(std::find(zoneHears->triggers.begin(), zoneHears->triggers.end(), headBall),
              zoneHears->triggers.end());
}

// ---- bodies of one shape ----

TEST_F(RestTest, BodiesOfOneShapeCollideAndAreHitAsTheirCollider) {
    GameObject* a = engine.create("ShellA");
    a->transform().setPosition({0, 0, 0});
    auto* ballA = a->addComponent<SphereCollider>();
    auto* bodyA = a->addComponent<Rigidbody>();
    bodyA->useGravity = false;
    auto* aHears = a->addComponent<EntryCounter>();
    GameObject* b = engine.create("ShellB");
    b->transform().setPosition({3, 0, 0});
    auto* ballB = b->addComponent<SphereCollider>();
    b->addComponent<Rigidbody>()->useGravity = false;
    // The surfaces are 3 - 2 * 0.5 = 2 apart, so they meet after 0.2 s, about halfway through the
    // 20 steps.
    bodyA->setVelocity({10, 0, 0});
    steps(20);
    ASSERT_EQ(aHears->collisions.size(), 1u);
    EXPECT_EQ(aHears->collisions[0], ballB);
    EXPECT_GT(b->getComponent<Rigidbody>()->velocity().x, 1.0f);

    // A second part, off the origin, turns the body into two: both are hit.
    GameObject* fin = engine.create("Fin", a);
    fin->transform().setLocalPosition({0, 2, 0});
    auto* finBox = fin->addComponent<BoxCollider>();
    // Makes the new part visible to rays without a step, so the body does not move on from the
    // position read next.
    Physics::syncTransforms();
    const glm::vec3 at = a->transform().position();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(at + glm::vec3(0, 0, -5), {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, ballA);
    EXPECT_EQ(hit.body, a);
    // Aimed at the fin's centre, 2 above the ball, which reaches up just 0.5. `collider` names the
    // part struck, while `body` still names the object with the Rigidbody.
    ASSERT_TRUE(Physics::raycast(at + glm::vec3(0, 2, -5), {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, finBox);
    EXPECT_EQ(hit.body, a);
}

TEST_F(RestTest, ABallLandsOnABoxOnceAndRestsOnItsSurface) {
    BoxCollider* floor = ground();
    GameObject* ball = engine.create("Ball");
    ball->transform().setPosition({0.3f, 2, -0.2f});
    ball->addComponent<SphereCollider>()->radius = 0.25f;
    ball->addComponent<Rigidbody>();
    auto* hears = ball->addComponent<EntryCounter>();
    // The fall of 1.75 takes about 0.6 s of these 3 s; during the contact that follows no further
    // entry may come.
    steps(150);
    ASSERT_EQ(hears->collisions.size(), 1u);
    EXPECT_EQ(hears->collisions[0], floor);
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.01f);
}

TEST_F(RestTest, ABallRollingOnABoxTouchesItAtOnePointAndKeepsRolling) {
    ground();
    GameObject* ball = engine.create("Ball");
    ball->transform().setPosition({0, 0.25f, 0});
    ball->addComponent<SphereCollider>()->radius = 0.25f;
    auto* body = ball->addComponent<Rigidbody>();
    body->angularDrag = 0;
    // A slide turning into a roll keeps 1 / (1 + I / (m r^2)) of its speed. A cube of side 2r has
    // I = 2/3 m r^2, which gives 3/5, so 2 becomes 1.2.
    body->setVelocity({2, 0, 0});
    btDispatcher& contacts = *engine.service<PhysicsWorld>().bulletWorld()->getDispatcher();
    int mostPoints = 0;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        int points = 0;
        // Ball and ground are the sole pair in this world, so the sum over manifolds is theirs.
        // Counting after each step catches an extra point that lasts for one step.
        for (int m = 0; m < contacts.getNumManifolds(); ++m)
            points += contacts.getManifoldByIndexInternal(m)->getNumContacts();
        mostPoints = std::max(mostPoints, points);
    }
    EXPECT_EQ(mostPoints, 1);
    // Friction turns the slide into a roll, 3/5 of the speed for the body's
    // box-shaped inertia; nothing brakes the roll after that.
    EXPECT_NEAR(body->velocity().x, 1.2f, 0.02f);
    EXPECT_NEAR(body->transform()->position().y, 0.25f, 0.01f);
}

// ---- exact ray hits ----

struct ShapeRayCase {
    const char* what;
    std::function<Collider*(GameObject&)> shape;  // at (0, 0, 10), turned by `turn`
    glm::quat turn;
    glm::vec3 origin, direction;
    float expectedDistance;  // < 0: no hit
    glm::vec3 expectedNormal;
};

class ShapeRays : public RestTest, public ::testing::WithParamInterface<ShapeRayCase> {};

TEST_P(ShapeRays, HitTheSurfaceWithItsNormal) {
    GameObject* o = engine.create("Target");
    o->transform().setPosition({0, 0, 10});
    o->transform().setRotation(GetParam().turn);
    Collider* target = GetParam().shape(*o);
    Physics::syncTransforms();
    RaycastHit hit;
    const bool struck = Physics::raycast(GetParam().origin, GetParam().direction, hit);
    if (GetParam().expectedDistance < 0) {
        EXPECT_FALSE(struck);
        return;
    }
    ASSERT_TRUE(struck);
    EXPECT_EQ(hit.collider, target);
    EXPECT_NEAR(hit.distance, GetParam().expectedDistance, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.normal, GetParam().expectedNormal), 0.0f, 1e-4f);
    // The point must lie on the ray at the reported distance. Normalizing matters for
    // sphereTooShort, whose direction has length 0.1 and which still expects 9.5.
    EXPECT_NEAR(glm::distance(hit.point, GetParam().origin + glm::normalize(GetParam().direction) * hit.distance), 0.0f,
                1e-4f);
}

const glm::quat level(1, 0, 0, 0);
// Turns local x onto the z axis, so that longBox, 4 long in x, shows its end to a ray along z, 2
// before its centre.
const glm::quat quarterAboutY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
const glm::quat eighthAboutY = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
Collider* longBox(GameObject& o) {
    auto* b = o.addComponent<BoxCollider>();
    b->size = {4, 1, 1};
    return b;
}
Collider* lyingCapsule(GameObject& o) {
    auto* c = o.addComponent<CapsuleCollider>();
    c->direction = 0;
    return c;
}

// Targets are centred at z = 10, so a face at half size 0.5 is met at 9.5. The box turned an
// eighth has its edge at 10 - 0.7071, and at x = 0.2 its face lies 0.2 further back. At 0.3 off
// centre the sphere's surface is sqrt(0.25 - 0.09) = 0.4 before the centre, hence 9.6 and the
// normal (0.3, 0, -0.4) / 0.5. The capsule's upper cap is centred at y = 0.5, so a ray at 0.8 gets
// the same 9.6. Rays that start inside a shape must not hit it.
INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeRays,
    ::testing::Values(
        ShapeRayCase{"boxFace", box, level, {0.2f, 0.3f, 0}, {0, 0, 1}, 9.5f, {0, 0, -1}},
        ShapeRayCase{"boxFromAbove", box, level, {0.1f, 5, 10}, {0, -1, 0}, 4.5f, {0, 1, 0}},
        ShapeRayCase{"boxTurnedAnEighth", box, eighthAboutY, {0.2f, 0, 0}, {0, 0, 1}, 10 - 0.70710678f + 0.2f,
                     {0.70710678f, 0, -0.70710678f}},
        ShapeRayCase{"boxTurned", longBox, quarterAboutY, {0, 0, 0}, {0, 0, 1}, 8.0f, {0, 0, -1}},
        ShapeRayCase{"boxMissed", box, level, {0.6f, 0, 0}, {0, 0, 1}, -1, {}},
        ShapeRayCase{"boxFromInside", box, level, {0, 0, 10}, {0, 0, 1}, -1, {}},
        ShapeRayCase{"sphereCentre", sphere, level, {0, 0, 0}, {0, 0, 1}, 9.5f, {0, 0, -1}},
        ShapeRayCase{"sphereOffCentre", sphere, level, {0.3f, 0, 0}, {0, 0, 1}, 9.6f, {0.6f, 0, -0.8f}},
        ShapeRayCase{"sphereFromInside", sphere, level, {0, 0, 10.2f}, {0, 0, 1}, -1, {}},
        ShapeRayCase{"sphereTooShort", sphere, level, {0, 0, 0}, {0, 0, 0.1f}, 9.5f, {0, 0, -1}},
        ShapeRayCase{"capsuleSide", capsule, level, {0, 0.4f, 0}, {0, 0, 1}, 9.5f, {0, 0, -1}},
        ShapeRayCase{"capsuleTopCap", capsule, level, {0, 5, 10}, {0, -1, 0}, 4.0f, {0, 1, 0}},
        ShapeRayCase{"capsuleCapEdge", capsule, level, {0, 0.8f, 0}, {0, 0, 1}, 9.6f, {0, 0.6f, -0.8f}},
        ShapeRayCase{"capsuleLying", lyingCapsule, level, {-5, 0, 10}, {1, 0, 0}, 4.0f, {-1, 0, 0}},
        ShapeRayCase{"capsuleFromInside", capsule, level, {0, 0.7f, 10}, {0, 1, 0}, -1, {}},
        ShapeRayCase{"capsuleMissedAbove", capsule, level, {0, 1.05f, 0}, {0, 0, 1}, -1, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RestTest, ARayLimitedByDistanceStopsShortOfAShape) {
    GameObject* o = engine.create("Target");
    o->transform().setPosition({0, 0, 10});
    capsule(*o);
    Physics::syncTransforms();
    RaycastHit hit;
    // The capsule's near side is at 9.5, so the two limits lie 0.1 short of it and 0.1 beyond.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 9.4f));
    EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 9.6f));
}

}  // namespace
}  // namespace hp
