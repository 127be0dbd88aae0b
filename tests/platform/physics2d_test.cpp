/*
 * Runs 2D ray queries and collision entries through a real engine. Tests place colliders, step
 * 0.02 s frames so that Box2D takes up the changes, then query it or read what recording listeners
 * heard. GoogleTest builds a new fixture, and with it a new engine, for each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collision_listener_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace hp {
namespace {

// The bullet mover's shape: a component that also hears 2D collisions.
class Hits2D : public Component, public CollisionListener2D {
public:
    std::vector<Collision2D> collisions;
    void onCollisionEnter2D(const Collision2D& c) override { collisions.push_back(c); }
};

struct Physics2DTest : ::testing::Test {
    Engine engine;

    template <class C>
    C* placeCollider(const char* name, glm::vec3 position, int layer = 0) {
        GameObject* o = engine.create(name);
        o->transform().setPosition(position);
        // Set before the collider is added, so that the collider starts out on its final layer.
        o->layer = layer;
        return o->addComponent<C>();
    }
};

TEST_F(Physics2DTest, RaycastHitsTheNearestBoxInTheMask) {
    auto* box = placeCollider<BoxCollider2D>("Target", {5, 0, 0});
    box->size = {2, 2};
    placeCollider<CircleCollider2D>("Shield", {2, 0, 0}, 8);
    placeCollider<CircleCollider2D>("Behind", {9, 0, 0});
    engine.frame(0.02f);  // the new size reaches Box2D with the step

    // The direction is not of unit length, yet distance is in world units: the box spans x from 4
    // to 6, giving 4 and not 4/3. Clearing bit 8 makes the ray pass the nearer Shield.
    RaycastHit2D hit = Physics2D::raycast({0, 0}, {3, 0}, 100, ~(1 << 8));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.point.x, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);

    hit = Physics2D::raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "Shield");
    EXPECT_FALSE(Physics2D::raycast({0, 0}, {1, 0}, 1.4f));
    EXPECT_FALSE(Physics2D::raycast({0, 0}, {0, 1}));
    hit = Physics2D::raycast({5, 0}, {1, 0});  // from inside the box
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "Behind");

    destroy(box->gameObject());
    engine.frame(0.02f);
    // Starting at 3 leaves the Shield behind the ray, and the step has taken the box out.
    EXPECT_EQ(Physics2D::raycast({3, 0}, {1, 0}).collider->gameObject()->name, "Behind");
}

TEST_F(Physics2DTest, CollisionEntryReachesListenersOnBothSidesOnce) {
    auto* wall = placeCollider<BoxCollider2D>("Wall", {3, 0, 0});
    auto* wallHits = wall->gameObject()->addComponent<Hits2D>();
    auto* bullet = placeCollider<CircleCollider2D>("Bullet", {0, 0, 0});
    bullet->radius = 0.1f;
    auto* body = bullet->gameObject()->addComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->setVelocity({10, 0});
    auto* bulletHits = bullet->gameObject()->addComponent<Hits2D>();
    // One second at 10 units per second would reach x = 10. The wall's face at 2.5 stops the
    // centre at 2.5 - 0.1 = 2.4, and staying in touch must add no second entry.
    for (int i = 0; i < 50; ++i) engine.frame(0.02f);

    ASSERT_EQ(bulletHits->collisions.size(), 1u);
    EXPECT_EQ(bulletHits->collisions[0].collider, wall);
    EXPECT_EQ(bulletHits->collisions[0].gameObject, wall->gameObject());
    ASSERT_FALSE(bulletHits->collisions[0].contacts.empty());
    // The normal points towards the listener's own side: -1 for the bullet, +1 for the wall.
    EXPECT_NEAR(bulletHits->collisions[0].contacts[0].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(bulletHits->collisions[0].relativeVelocity.x, 10.0f, 1e-3f);
    ASSERT_EQ(wallHits->collisions.size(), 1u);
    EXPECT_EQ(wallHits->collisions[0].collider, bullet);
    EXPECT_NEAR(wallHits->collisions[0].contacts[0].normal.x, 1.0f, 1e-4f);
    EXPECT_NEAR(bullet->transform()->position().x, 2.4f, 0.02f);  // stopped at the wall
}

}  // namespace
}  // namespace hp
