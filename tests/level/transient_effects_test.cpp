/*
 * Checks effect objects that remove themselves after a delay, and explosion particles that take
 * health from what they hit. Time moves in fixed steps, and most deadlines are tested a tenth of a
 * second before and after. The explosion fixture shoots a narrow burst at a large box straight
 * ahead, so every particle emitted counts as a hit. The shield flag is static and is cleared
 * around each test.
 */
#include <gtest/gtest.h>

#include "level/MiniGun.h"
#include "level/ParticleDetection.h"
#include "level/SelfDestroy.h"
#include "level/SelfDestruction.h"
#include "level/VehiclePlayer.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/time.h"
#include "player/PlayerMovement.h"

namespace hp {
namespace {

constexpr float dt = 0.05f;

struct Effects : ::testing::Test {
    Engine engine;

    Effects() { MiniGun::isShieldAnim = false; }
    // Clearing it again afterwards keeps a raised shield from reaching tests outside this fixture.
    ~Effects() override { MiniGun::isShieldAnim = false; }
    // Takes an absolute game time, not a duration. The half step absorbs rounding in the summed
    // time: at 1.8999 a call for 1.9 stops instead of running one frame too many.
    void runUntil(float seconds) {
        while (Time::time() + dt / 2 < seconds) engine.frame(dt);
    }
};

TEST_F(Effects, AGrenadeMarkerExplodesASecondBeforeItGoesAndLeavesItsThirdChild) {
    GameObject* marker = engine.create("grenade indicator");
    // Creation order matters here: Ring, Explosion and Scorch become the first, second and third
    // child, and the third is the one that must survive.
    engine.create("Ring", marker);
    GameObject* explosion = engine.create("Explosion", marker);
    explosion->setActive(false);
    GameObject* scorch = engine.create("Scorch", marker);
    marker->addComponent<SelfDestruction>()->DestroyAfter = 3;
    // The reference turns false once the object is destroyed, whereas a raw pointer could not be
    // tested after that.
    const Ref<GameObject> alive = marker;

    runUntil(1.9f);
    EXPECT_FALSE(explosion->activeSelf());
    // With DestroyAfter at 3 the explosion is due at 2 seconds, one second before the marker goes.
    runUntil(2.1f);
    EXPECT_TRUE(explosion->activeSelf());
    runUntil(2.9f);
    EXPECT_TRUE(alive);
    runUntil(3.1f);
    EXPECT_FALSE(alive);
    // The scorch mark is detached before its parent is destroyed, so it is now a root object that
    // can still be found by name.
    EXPECT_EQ(scorch->parent(), nullptr);
    EXPECT_EQ(GameObject::find("Scorch"), scorch);
}

TEST_F(Effects, PlainEffectsGoAfterTheirTimeAndKeepTheirChildren) {
    struct Case {
        const char* name;
        float seconds;
        bool destruction;
    };
    for (const Case& c : {Case{"Impact", 0.5f, true}, Case{"Flash", 1, false}}) {
        GameObject* effect = engine.create(c.name);
        GameObject* child = engine.create("Part", effect);
        engine.create("Part", effect);
        GameObject* third = engine.create("Part", effect);
        if (c.destruction) effect->addComponent<SelfDestruction>()->DestroyAfter = c.seconds;
        else effect->addComponent<SelfDestroy>();  // 1 s by default
        const Ref<GameObject> alive = effect;
        // Both cases share one engine and its clock keeps running, so the deadline is counted from
        // here.
        const float start = Time::time();
        runUntil(start + c.seconds - 0.1f);
        EXPECT_TRUE(alive) << c.name;
        EXPECT_EQ(third->parent(), effect) << c.name;
        EXPECT_TRUE(child->activeSelf()) << c.name;
        runUntil(start + c.seconds + 0.1f);
        EXPECT_FALSE(alive) << c.name;
    }
}

TEST_F(Effects, AFrozenLevelHoldsTheExplosionBack) {
    GameObject* marker = engine.create("indicator");
    engine.create("Ring", marker);
    GameObject* explosion = engine.create("Explosion", marker);
    explosion->setActive(false);
    marker->addComponent<SelfDestruction>()->DestroyAfter = 3;
    // One frame at normal speed lets the component start before time is frozen.
    engine.frame(dt);
    Time::setTimeScale(0);
    // At normal speed these frames would be 10 seconds, well past the explosion at 2.
    for (int f = 0; f < 200; ++f) engine.frame(dt);
    EXPECT_FALSE(explosion->activeSelf());
}

// An explosion's particles thrown at a target standing right in front.
struct Explosion : Effects {
    GameObject* blast = engine.create("Explosion");
    ParticleSystem* particles = blast->addComponent<ParticleSystem>();
    ParticleDetection* detection = blast->addComponent<ParticleDetection>();

    Explosion() {
        // With no play on awake and a rate of 0, particles come only from emit, so a test knows
        // exactly how many fly.
        particles->playOnAwake = false;
        particles->looping = false;
        particles->collision = true;
        particles->rateOverTime = 0;
        // At the target, 3 units away, a 5 degree spread is about a quarter of a unit, well inside
        // the box's half width of 2.
        particles->spreadAngle = 5;
        particles->startSpeed = 20;
        particles->startLifetime = 2;
    }
    GameObject* target(const char* tag) {
        GameObject* o = engine.create(tag);
        o->tag = tag;
        o->transform().setPosition({0, 0, 3});
        o->addComponent<BoxCollider>()->size = {4, 4, 1};
        return o;
    }
    // The first frame lets newly added components start. The 20 after it make one second, while a
    // particle at speed 20 reaches the box face at z = 2.5 in about an eighth of a second.
    void blow(int count) {
        engine.frame(dt);
        particles->emit(count);
        for (int f = 0; f < 20; ++f) engine.frame(dt);
    }
};

TEST_F(Explosion, EveryParticleHitTakesTenFromTheVehicleUnlessTheShieldIsUp) {
    auto* vehicle = target("VehiclePlayer")->addComponent<VehiclePlayer>();
    // The same burst is fired twice, and only the one without the shield costs 3 x 10 health.
    MiniGun::isShieldAnim = true;
    blow(3);
    EXPECT_FLOAT_EQ(vehicle->PlayerHealth, 100);
    MiniGun::isShieldAnim = false;
    blow(3);
    EXPECT_FLOAT_EQ(vehicle->PlayerHealth, 70);
}

TEST_F(Explosion, ThePlayerFallsOnceWhateverNumberOfParticlesHitsAfter) {
    GameObject* player = target("Player");
    auto* movement = player->addComponent<PlayerMovement>();
    auto* controller = player->addComponent<Animator>();
    // No transition leads out of Dead, so the animator returns to Alive only through play. Any
    // further DeadP trigger would then show as another move to Dead.
    typeOf<Animator>().findField("controller")->set(
        controller, Json::parse(R"({"parameters": [{"name": "DeadP", "type": "trigger"}],
                                    "layers": [{"states": [{"name": "Alive", "loop": true},
                                                           {"name": "Dead", "loop": true}],
                                                "transitions": [{"from": "Alive", "to": "Dead",
                                                  "conditions": [{"param": "DeadP", "op": "true"}]}]}]})"),
        ReadContext{});
    // Two hits leave 5. Of the next four, the first brings health to -5 and the other three must
    // change nothing.
    movement->PlayerHealth = 25;
    blow(2);
    EXPECT_FLOAT_EQ(movement->PlayerHealth, 5);
    EXPECT_FALSE(detection->isDead);
    blow(4);
    EXPECT_FLOAT_EQ(movement->PlayerHealth, -5);  // the hit that crossed 0 still landed whole; later ones none
    EXPECT_TRUE(detection->isDead);
    EXPECT_EQ(controller->getCurrentAnimatorStateInfo(0).name, "Dead");
    controller->play("Alive");
    blow(2);
    EXPECT_EQ(controller->getCurrentAnimatorStateInfo(0).name, "Alive");  // no second fall
}

TEST_F(Explosion, OtherObjectsAreNotHurt) {
    // The bystander has the same component as the vehicle and differs only in its tag, so the tag
    // must decide who is hurt.
    auto* bystander = target("EnemyBody")->addComponent<VehiclePlayer>();
    blow(3);
    EXPECT_FLOAT_EQ(bystander->PlayerHealth, 100);
}

}  // namespace
}  // namespace hp
