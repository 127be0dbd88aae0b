/*
 * Tests the player's movement component apart from real input: the state record is switched off
 * and its fields are written by hand, then a few frames are run. Health shows in the fill of an
 * image, while aim, walking, reloading and ground contact show in the speed, the friction, the
 * drag and the body's heading. The tests use coarse frames of 0.1 s, which the expected easing
 * values depend on.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "player/PlayerMovement.h"
#include "player/StatesManager.h"

namespace hp {
namespace {

constexpr float frame = 0.1f;

struct OnFootPlayer {
    Engine engine;
    GameObject* body = engine.create("Player");
    PlayerMovement* movement = body->addComponent<PlayerMovement>();
    StatesManager* states = body->addComponent<StatesManager>();
    Rigidbody* rb = body->addComponent<Rigidbody>();
    CapsuleCollider* capsule = body->addComponent<CapsuleCollider>();
    Image* bar = engine.create("HealthFill")->addComponent<Image>();

    OnFootPlayer() {
        // There is no ground in this scene, so with gravity on the body would fall during the
        // frames.
        rb->useGravity = false;
        states->setEnabled(false);  // the tests write the record themselves
        movement->health = bar;
        // Lets the components start with full health and a full bar before a test changes
        // anything.
        engine.frame(frame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(frame);
    }
};

TEST(PlayerMovement, TheHealthBarEasesDownAndNeverRises) {
    OnFootPlayer player;
    player.movement->PlayerHealth = 60;
    player.frames(1);
    // A frame closes 2 * 0.1 = a fifth of the gap, so the first step from 1 toward 0.6 ends at
    // 0.92.
    EXPECT_NEAR(player.bar->fillAmount, 1 + (0.6f - 1) * 2 * frame, 1e-5f);
    player.frames(60);
    EXPECT_NEAR(player.bar->fillAmount, 0.6f, 1e-4f);
    // The health rises again but the bar has to stay at 0.6, even after 3 s.
    player.movement->PlayerHealth = 100;
    player.frames(30);
    EXPECT_NEAR(player.bar->fillAmount, 0.6f, 1e-4f);
}

TEST(PlayerMovement, TheForceScaleFollowsAimWalkAndReload) {
    struct Case {
        bool aiming, walk, reloading;
        float speed;
    };
    OnFootPlayer player;
    PlayerMovement& m = *player.movement;
    // The three speeds differ, so after the multiplier the result tells which was picked: 30 for
    // running, 20 for walking, 10 for aiming.
    m.runSpeed = 3, m.walkSpeed = 2, m.aimSpeed = 1, m.speedMultiplier = 10;
    // The second case sets all the flags and still gives 10, so aiming comes before walking and
    // reloading. The last shows that reloading alone slows a run to walking speed.
    for (const Case c : {Case{false, false, false, 30}, Case{true, true, true, 10}, Case{false, true, false, 20},
                         Case{false, false, true, 20}}) {
        player.states->aiming = c.aiming;
        player.states->walk = c.walk;
        player.states->reloading = c.reloading;
        EXPECT_FLOAT_EQ(m.speed(), c.speed) << c.aiming << c.walk << c.reloading;
    }
}

TEST(PlayerMovement, StandingStillOnTheGroundGripsAndDragsEverythingElseSlides) {
    struct Case {
        float h, v;
        bool onGround;
        float friction, drag;
    };
    // Friction is 1 just when both inputs are zero on the ground, while the drag of 4 depends on
    // the ground alone.
    for (const Case c : {Case{0, 0, true, 1, 4}, Case{0.5f, 0, true, 0, 4}, Case{0, -1, true, 0, 4},
                         Case{0, 0, false, 0, 0}}) {
        // A new player per case keeps the friction and drag of one case out of the next.
        OnFootPlayer player;
        player.states->horizontal = c.h;
        player.states->vertical = c.v;
        player.states->onGround = c.onGround;
        player.frames(1);
        EXPECT_FLOAT_EQ(player.capsule->material.dynamicFriction, c.friction) << c.h << " " << c.v << " " << c.onGround;
        EXPECT_FLOAT_EQ(player.capsule->material.staticFriction, c.friction);
        EXPECT_FLOAT_EQ(player.rb->drag, c.drag);
    }
}

TEST(PlayerMovement, AimingTurnsTheBodyTowardTheLookPointOnTheLevel) {
    OnFootPlayer player;
    player.states->aiming = true;
    // The height of 5 must not tilt the body: the heading expected is level along +x, with y at 0.
    player.states->lookPosition = {10, 5, 0};  // to the right and above
    player.movement->rotateSpeed = 50;  // reaches the heading within one fixed step
    player.frames(1);
    const glm::vec3 forward = player.body->transform().forward();
    EXPECT_NEAR(forward.x, 1, 1e-4f);
    EXPECT_NEAR(forward.y, 0, 1e-4f);
}

}  // namespace
}  // namespace hp
