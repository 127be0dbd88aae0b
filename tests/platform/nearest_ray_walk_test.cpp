/*
 * Fires random rays through a random scene and requires Physics::raycast to agree exactly with a
 * walk of Bullet's own broadphase tree. RayScene builds the colliders, moves some of them now and
 * then, draws the shots and computes the reference answer, while the test compares collider,
 * distance and normal shot by shot. One generator feeds scene and shots alike, so an added or
 * removed draw changes everything after it. The scene is stepped before the first shot, and stir()
 * keeps moving scenery between shots so that rays meet both resting and moving colliders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/game_ray_callback.h"
#include "platform/physics/bullet/ray_probe.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace hp {
namespace {

constexpr float step = 0.02f;
// Objects are placed on one of these layers, and a shot's mask leaves out at most one of them, so
// a masked shot still has plenty to hit.
constexpr int layers[] = {0, 2, 8, 9};

// The arguments of one raycast. The direction is not normalised, so its length says nothing about
// the reach, which is maxDistance alone.
struct Shot {
    glm::vec3 origin, direction;
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
};

// Scenery, triggers, resting and moving bodies with several parts, and
// colliders laid exactly over one another so that rays meet ties.
class RayScene {
public:
    explicit RayScene(unsigned seed) : random_(seed) {
        // The plain things must be placed first: they take indexes 0 to 119 of movers_, the range
        // from which stir() and the late moves below pick.
        for (int i = 0; i < 120; ++i) addCollider(place("Thing", randomPoint()));
        for (int i = 0; i < 12; ++i) addTwins();
        for (int i = 0; i < 8; ++i) addBody(i % 2 == 0);
        // These frames give unmoved scenery the steps it needs to pass into Bullet's resting set
        // before anything is fired.
        for (int i = 0; i < 30; ++i) engine.frame(step);
        // Some scenery moves late, back into Bullet's moving set.
        for (int i = 0; i < 10; ++i) movers_[i]->transform().setPosition(randomPoint());
        engine.frame(step);
    }

    // Scenery moves between rays, with and without a step: Bullet moves it
    // out of its resting set at once and back only after steps.
    void stir() {
        // The range stops at 119 because the twins and body roots follow in movers_; moving a
        // single twin would break the exact overlap that makes ties.
        for (int i = 0; i < 3; ++i)
            movers_[std::uniform_int_distribution<std::size_t>(0, 119)(random_)]->transform().setPosition(randomPoint());
        // Half the time the new positions are only synced, so the next shots meet moved colliders
        // before any step has run; otherwise one to three frames pass.
        if (chance(0.5f)) {
            Physics::syncTransforms();
        } else {
            for (int i = 0, steps = std::uniform_int_distribution<int>(1, 3)(random_); i < steps; ++i)
                engine.frame(step);
        }
    }

    Shot randomShot() {
        const glm::vec3 from = randomPoint();
        glm::vec3 toward = randomPoint();
        // Three shots in ten aim at a spot where colliders coincide; with random targets alone,
        // ties would be too rare to test.
        if (chance(0.3f)) toward = twinCentres_[std::uniform_int_distribution<std::size_t>(0, twinCentres_.size() - 1)(random_)];
        const float reach = chance(0.2f) ? Physics::infinity : uniform(5, 120);
        // A restricted mask clears one bit, for example ~(1 << 8), and so hits everything except
        // layer 8.
        const int mask = chance(0.5f) ? Physics::allLayers : ~(1 << layers[std::uniform_int_distribution<int>(0, 3)(random_)]);
        const auto triggers = chance(0.5f) ? QueryTriggerInteraction::collide : QueryTriggerInteraction::ignore;
        return {from, toward - from, reach, mask, triggers};
    }

    // What Bullet's own tree walk reports, with the exact shape tests.
    std::optional<GameRayCallback::Hit> bulletsNearest(const Shot& s, float& length) {
        const glm::vec3 direction = s.direction / glm::length(s.direction);
        // An infinite reach has no end point to give Bullet, so the ray is cut at a million units.
        length = std::min(s.maxDistance, 1e6f);
        const btVector3 from = toBullet(s.origin), to = toBullet(s.origin + direction * length);
        GameRayCallback callback(s.mask, s.triggers, false);
        RayProbe probe(from, to, callback);
        engine.service<PhysicsWorld>().bulletWorld()->getBroadphase()->rayTest(from, to, probe);
        if (!callback.nearest()) return std::nullopt;
        // The hit is copied out because the callback holding it ends with this call.
        return *callback.nearest();
    }

    Engine engine;

private:
    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    bool chance(float p) { return uniform(0, 1) < p; }
    // Points fill a flat box of 60 by 8 by 60, dense enough for rays to strike often. Braces
    // evaluate the three draws from left to right.
    glm::vec3 randomPoint() { return {uniform(-30, 30), uniform(0, 8), uniform(-30, 30)}; }
    glm::quat randomTurn() {
        // Half of the objects stay unturned, so boxes aligned with the axes are tested as well as
        // tilted ones.
        if (chance(0.5f)) return glm::quat(1, 0, 0, 0);
        return glm::normalize(glm::quat(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)));
    }

    GameObject* place(const char* name, glm::vec3 at, GameObject* parent = nullptr) {
        GameObject* o = engine.create(name, parent);
        o->transform().setPosition(at);
        o->transform().setRotation(randomTurn());
        o->layer = layers[std::uniform_int_distribution<int>(0, 3)(random_)];
        // Only roots are recorded, so the parts of a body are never moved apart from it.
        if (!parent) movers_.push_back(o);
        return o;
    }

    Collider* addCollider(GameObject* o, int kind = -1) {
        // A negative kind means draw one: 0 is a box, 1 a sphere, 2 a capsule. addTwins passes a
        // fixed kind so that both twins get the same shape.
        if (kind < 0) kind = std::uniform_int_distribution<int>(0, 2)(random_);
        Collider* c = nullptr;
        if (kind == 0) {
            auto* box = o->addComponent<BoxCollider>();
            box->size = {uniform(0.2f, 4), uniform(0.2f, 4), uniform(0.2f, 4)};
            c = box;
        } else if (kind == 1) {
            c = o->addComponent<SphereCollider>();
            static_cast<SphereCollider*>(c)->radius = uniform(0.2f, 2);
        } else {
            auto* capsule = o->addComponent<CapsuleCollider>();
            capsule->radius = uniform(0.2f, 1);
            capsule->height = uniform(0.5f, 4);
            capsule->direction = std::uniform_int_distribution<int>(0, 2)(random_);
            c = capsule;
        }
        c->isTrigger = chance(0.2f);
        return c;
    }

    // Two equal colliders in one place: every ray meets both at the same
    // fraction. A trigger twin stays in Bullet's moving set, the other rests.
    void addTwins() {
        const glm::vec3 at = randomPoint();
        const int kind = std::uniform_int_distribution<int>(0, 2)(random_);
        // Both twins restart the generator from this seed just before their collider is made, so
        // the size draws come out identical. The later draws of the scene carry on from that
        // restarted state.
        const unsigned shapeSeed = random_();
        for (int i = 0; i < 2; ++i) {
            GameObject* o = place("Twin", at);
            // place() has given each twin its own random turn, which would pull the shapes apart;
            // both go back to no rotation. Their layers may still differ.
            o->transform().setRotation(glm::quat(1, 0, 0, 0));
            random_.seed(shapeSeed);
            Collider* c = addCollider(o, kind);
            // This replaces the trigger flag drawn in addCollider. The first twin is always solid
            // and the second is a trigger in about half of the pairs, so a query that ignores
            // triggers sees just one of those two.
            c->isTrigger = i == 1 && chance(0.5f);
        }
        twinCentres_.push_back(at);
    }

    // A body of several parts, two of them laid over each other.
    void addBody(bool kinematic) {
        GameObject* root = place("Body", randomPoint());
        auto* body = root->addComponent<Rigidbody>();
        body->isKinematic = kinematic;
        body->useGravity = false;
        addCollider(root)->isTrigger = false;
        const glm::vec3 offset{uniform(-2, 2), uniform(-2, 2), uniform(-2, 2)};
        for (int i = 0; i < 2; ++i) {
            GameObject* part = place("Part", root->transform().position() + offset, root);
            // Clearing the local rotation undoes the random turn from place(), so both unit boxes
            // take the root's rotation and coincide exactly.
            part->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
            auto* box = part->addComponent<BoxCollider>();
            box->size = {1, 1, 1};
        }
        twinCentres_.push_back(root->transform().position() + offset);
    }

    std::mt19937 random_;
    std::vector<GameObject*> movers_;
    std::vector<glm::vec3> twinCentres_;
};

TEST(NearestRayWalk, FindsTheHitBulletsWalkFindsAndSettlesTiesTheSameWay) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        RayScene scene(seed);
        int hits = 0, ties = 0;
        for (int i = 0; i < 3000; ++i) {
            // Shots 99, 199 and so on up to 2999 stir the scene first, which makes 30 stirs per
            // seed.
            if (i % 100 == 99) scene.stir();
            const Shot s = scene.randomShot();
            float length = 0;
            const auto expected = scene.bulletsNearest(s, length);
            RaycastHit hit;
            const bool struck = Physics::raycast(s.origin, s.direction, hit, s.maxDistance, s.mask, s.triggers);
            ASSERT_EQ(struck, expected.has_value()) << "seed " << seed << " shot " << i;
            if (!struck) continue;
            ++hits;
            // In a tie both colliders lie at the same fraction, so this also requires the same
            // winner, not merely the same distance.
            ASSERT_EQ(hit.collider, expected->collider) << "seed " << seed << " shot " << i;
            // Exact equality is intended: both sides must come from the same fraction and the same
            // length, with no tolerance to hide a different calculation.
            ASSERT_EQ(hit.distance, expected->fraction * length);
            ASSERT_EQ(hit.normal, toGlm(expected->normal));
            const auto all = Physics::raycastAll(s.origin, s.direction, s.maxDistance, s.mask, s.triggers);
            // The nearest-hit query reports one collider, so a tie is recognised from the first
            // two entries of the full list.
            if (all.size() > 1 && all[0].distance == all[1].distance) ++ties;
        }
        // These minimums stop the test from passing on a scene where rays mostly miss or ties
        // hardly occur.
        EXPECT_GT(hits, 1000) << "seed " << seed;
        EXPECT_GT(ties, 50) << "seed " << seed;
    }
}

}  // namespace
}  // namespace hp
