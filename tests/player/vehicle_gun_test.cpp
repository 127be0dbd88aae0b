/*
 * Drives the vehicle gun through a rig with three barrels and checks what its shots, reloads and
 * aim do to the world. Tests that need a target place it in the line of fire and run a frame
 * before shooting, so that the physics step has taken in the new colliders. Shots come either from
 * held input over many frames, which exercises the delays, or from fireOnce(), which skips them
 * and fires within the current frame. Results are read from target health, barrel recoil, spawned
 * copies and the static state of GamePlayScript and EnemyBehavior.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "camera/ShakeCameraForVehicle.h"
#include "level/DroneSys.h"
#include "level/VehicleAI.h"
#include "platform/game_math.h"
#include "platform/input.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/ui/image.h"
#include "player/vehicle_gun_fixture.h"

namespace hp {
namespace {

using testing::GunRig;

struct VehicleGun : ::testing::Test, GunRig {
    // The rig starts with three barrels; tests that need a single ray cut FirePoint down to one
    // before begin().
    VehicleGun() : GunRig(3) {}

    // Readies the gun so that the next call fires at once.
    void fireOnce() {
        // Puts the fire delay just past its limit and the reload delay below zero, so neither
        // timer holds the shot back. No frame passes here, so a test can fire many times in a row
        // without the per-tick aiming running in between.
        gun->FireDelay = gun->MaxFireDelayTime + 1;
        gun->ReloadDelay = -1;
        gun->WeaponFire();
    }
    // Finds the barrel that fired by comparing recoil with a snapshot taken just before the shot.
    // It returns the lowest index that grew, so it names the shooter only when one barrel fires
    // per call; -1 means that no recoil rose.
    int recoiledBarrel(const std::vector<float>& before) const {
        for (std::size_t i = 0; i < before.size(); ++i)
            if (barrels->RecoilValue[i] > before[i]) return static_cast<int>(i);
        return -1;
    }
    // Builds a soldier whose first child is the object that the kill test expects to be switched
    // off. The default health of 1000 outlasts single shots, and the body is kinematic so that it
    // stays where the test puts it.
    EnemyBehavior* soldier(glm::vec3 at, float health = 1000) {
        GameObject* body = box("Soldier", "EnemyBody", at);
        body->addComponent<Rigidbody>()->isKinematic = true;
        engine.create("FirstChild", body);
        auto* behaviour = body->addComponent<EnemyBehavior>();
        behaviour->Health = health;
        withTriggers(body, {"Dead"});
        return behaviour;
    }
};

// Collects 61 shots, which give 60 gaps: 58 of half a second and two reloads of two seconds, about
// 33 seconds in all. The 60-second limit only stops the loop if the gun never gets there.
TEST_F(VehicleGun, HoldingFireGivesThirtyShotsHalfASecondApartThenATwoSecondReloadThenThirtyMore) {
    gun->FirePoint.resize(1);
    begin();
    csBarrelFunction::isMiniGunShooting = true;
    std::vector<double> shots;
    while (shots.size() < 61 && Time::time() < 60) {
        frames(1);
        // A shot shows as a fire delay that is back at exactly 0 after the frame.
        if (gun->FireDelay == 0) shots.push_back(Time::time());
    }
    ASSERT_EQ(shots.size(), 61u);
    for (std::size_t s = 1; s < shots.size(); ++s) {
        const double gap = shots[s] - shots[s - 1];
        // Gap s lies between shots s and s + 1 counted from one, so gaps 30 and 60 follow the last
        // round of each magazine of thirty.
        if (s == 30 || s == 60) {
            EXPECT_GE(gap, 2.0) << "shot " << s;
            EXPECT_LE(gap, 2.0 + 3 * tick) << "shot " << s;
        } else {
            // The lower bound allows only for rounding, while the upper one also allows for the
            // delay being noticed on a tick, up to one and a half ticks late.
            EXPECT_GE(gap, 0.5 - 1e-4) << "shot " << s;
            EXPECT_LE(gap, 0.5 + 1.5 * tick) << "shot " << s;
        }
    }
    csBarrelFunction::isMiniGunShooting = false;
    const int left = gun->BulletAmmo;
    frames(100);
    EXPECT_EQ(gun->BulletAmmo, left);  // releasing the button does not refill the magazine
}

// Checks two things that move the same counter. Shots fired without a frame in between step
// through barrels 0, 1, 2 and back to 0; after that, frames without any shot advance the counter
// as well.
TEST_F(VehicleGun, OrderAttackFiresThePointsInTurnAndTheAimMarkingAdvancesTheTurnEveryTick) {
    gun->AttackType = csGun::AttackState::OrderAttack;
    begin();
    // Set after begin() so that the sequence starts at barrel 0 whatever the start-up did to the
    // counter.
    gun->FirePointOrder = 0;
    std::vector<int> fired;
    for (int s = 0; s < 4; ++s) {
        const std::vector<float> before = barrels->RecoilValue;
        fireOnce();
        fired.push_back(recoiledBarrel(before));
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 2, 0}));
    gun->FirePointOrder = 0;
    for (int t = 1; t <= 7; ++t) {
        frames(1);
        // The turn wraps at three barrels: tick 3 gives 0 and tick 7 gives 1.
        EXPECT_EQ(gun->FirePointOrder, t % 3) << "tick " << t;
    }
}

// The first shot uses the rig's own attack type and must raise the recoil of all three barrels by
// the same amount. The random part then checks each shot for exactly one recoiling barrel.
TEST_F(VehicleGun, BothAttackFiresEveryPointAndRandomAttackOne) {
    begin();
    std::vector<float> before = barrels->RecoilValue;
    fireOnce();
    EXPECT_EQ(barrels->RecoilValue, (std::vector<float>{1, 1, 1}));
    gun->AttackType = csGun::AttackState::RandomAttack;
    std::vector<int> used(3, 0);
    for (int s = 0; s < 60; ++s) {
        before = barrels->RecoilValue;
        fireOnce();
        const int fired = recoiledBarrel(before);
        ASSERT_GE(fired, 0);
        ++used[static_cast<std::size_t>(fired)];
        for (std::size_t i = 0; i < 3; ++i) {
            if (static_cast<int>(i) == fired) continue;
            // The exact comparison works because no frame runs between snapshot and shot, so
            // nothing but the shot can change the recoil.
            EXPECT_EQ(barrels->RecoilValue[i], before[i]);
        }
    }
    // An even choice gives each barrel about 20 of the 60 shots, so more than 5 leaves wide room
    // for chance and still catches a barrel that is hardly ever picked.
    for (int n : used) EXPECT_GT(n, 5);
}

TEST_F(VehicleGun, EveryFixedTickAlertsTheSoldiersEvenBeforeTheFirstShot) {
    begin();
    for (int t = 0; t < 3; ++t) {
        // Cleared before each frame, so that a true value can only come from that frame's tick.
        EnemyBehavior::IsPlayerFiring = false;
        frames(1);
        EXPECT_TRUE(EnemyBehavior::IsPlayerFiring);
    }
    // BulletAmmo counts rounds fired, so 0 proves that the alerts came without a shot.
    EXPECT_EQ(gun->BulletAmmo, 0);
    EnemyBehavior::IsPlayerFiring = false;
    Time::setTimeScale(0);
    frames(3);
    EXPECT_FALSE(EnemyBehavior::IsPlayerFiring);  // no fixed tick, no alert
}

// Measures the smallest and largest damage over 300 shots for each kind of target. With difficulty
// 2 the expected ranges are half the undivided ones: a body hit of 10 to 15 becomes 5 to 7.5, and
// a head hit of 50 to 80 becomes 25 to 40.
TEST_F(VehicleGun, DamageFollowsTheTableDividedByTheDifficulty) {
    struct Case {
        const char* target;
        float low, high;
    };
    Level_Selection::currentDifficulty = 2;
    gun->FirePoint.resize(1);
    begin();
    for (const Case& c : {Case{"body", 5, 7.5f}, Case{"head", 25, 40}, Case{"drone", 2.5f, 7.5f},
                          Case{"vehicle", 2.5f, 5}}) {
        float* health = nullptr;
        GameObject* target = nullptr;
        const std::string kind = c.target;
        if (kind == "body" || kind == "head") {
            EnemyBehavior* s = soldier({0, 0, 10}, 100000);
            // The health is far above what 300 shots can take: even head hits of 40 add up to only
            // 12000, so the target lives through the whole series.
            target = s->gameObject();
            health = &s->Health;
            if (kind == "head") {
                GameObject* head = engine.create("Head", target);
                head->tag = "EnemyHead";
                head->transform().setPosition({0, 0, 9});
                // The head needs a rigid body of its own to be hit as a head; without one its
                // collider belongs to the soldier's body. It sits at depth 9, in front of the body
                // at 10, so the ray meets it first.
                head->addComponent<Rigidbody>()->isKinematic = true;
                head->addComponent<BoxCollider>();
            }
        } else if (kind == "drone") {
            target = box("Drone", "drone", {0, 0, 10});
            auto* d = target->addComponent<DroneSys>();
            d->Health = 100000;
            health = &d->Health;
        } else {
            target = box("Vehicle", "EnemyVehicle", {0, 0, 10});
            auto* v = target->addComponent<VehicleAI>();
            v->Health = 100000;
            health = &v->Health;
        }
        frames(1);
        float low = 1e9f, high = 0;
        for (int s = 0; s < 300; ++s) {
            const float before = *health;
            fireOnce();
            low = std::min(low, before - *health);
            high = std::max(high, before - *health);
        }
        // Near 100000 neighbouring floats lie about 0.008 apart, so a health difference carries
        // that much rounding and the outer bounds allow 0.01. The inner bounds ask that some shot
        // comes within 0.3 of each end; for the head range of 15 an even spread puts about six of
        // 300 shots there.
        EXPECT_GE(low, c.low - 1e-2f) << kind;
        EXPECT_LT(low, c.low + 0.3f) << kind;
        EXPECT_LE(high, c.high + 1e-2f) << kind;
        EXPECT_GT(high, c.high - 0.3f) << kind;
        destroy(target);
        // Lets the removal take effect before the next target is put in the same place.
        frames(1);
    }
    // Both stay at 1 after 300 hits of their kind, so they record that such a hit happened and not
    // how many.
    EXPECT_EQ(GamePlayScript::starBodyShot, 1);
    EXPECT_EQ(GamePlayScript::starHeadShot, 1);
}

// Same layout as the head case of the damage test, but the head has no Rigidbody. Its collider
// then counts as part of the body's rigid body, and the hit is booked as a body shot although the
// collider is tagged as a head.
TEST_F(VehicleGun, AHeadColliderOnTheSoldiersOwnBodyCountsAsABodyHit) {
    gun->FirePoint.resize(1);
    begin();
    EnemyBehavior* s = soldier({0, 0, 10});
    GameObject* head = engine.create("Head", s->gameObject());
    head->tag = "EnemyHead";
    head->transform().setPosition({0, 0, 9});
    head->addComponent<BoxCollider>();
    frames(1);
    fireOnce();
    EXPECT_EQ(GamePlayScript::starBodyShot, 1);
    EXPECT_EQ(GamePlayScript::starHeadShot, 0);
}

// Starts from one health so that the first shot kills. The checks cover the immediate effects
// first and then the delayed removal, which has to fall between 5.4 and about 5.6 seconds.
TEST_F(VehicleGun, AKilledSoldierFallsIsCountedOnceAndGoesAfterFiveAndAHalfSeconds) {
    gun->FirePoint.resize(1);
    gun->SpriteShot = withTriggers(engine.create("Banner"), {"bodyShot", "headShot"});
    begin();
    EnemyBehavior* s = soldier({0, 0, 10}, 1);
    s->EnemyState = 2;
    auto* follower = s->gameObject()->addComponent<PathFollower>();
    // A Ref turns false once its object is destroyed, so it can be tested after the removal, when
    // a plain pointer would dangle.
    const Ref<GameObject> body = s->gameObject();
    frames(1);
    fireOnce();
    fireOnce();  // a dead soldier takes no second kill
    // The count starts at 5 and two shots were fired, so 4 shows that only the first was counted.
    EXPECT_EQ(GamePlayScript::EnemiesRemainig, 4);
    EXPECT_TRUE(gun->SpriteShot->getBool("bodyShot"));
    EXPECT_TRUE(body->getComponent<Animator>()->getBool("Dead"));
    EXPECT_FALSE(body->child(0)->activeSelf());
    EXPECT_FALSE(follower->isMoving());
    frames(static_cast<int>(5.4f / tick));
    EXPECT_TRUE(body);
    frames(static_cast<int>(0.2f / tick));
    EXPECT_FALSE(body);
}

// Unlike a soldier, the drone is gone one frame after the hit and leaves the enemy count at 5. Its
// explosion is a separate object, which outlives it and is cleared within 5.1 seconds.
TEST_F(VehicleGun, ADroneAtThreeHealthGoesAtOnceWithItsExplosionAndTheSoldierCountStays) {
    gun->FirePoint.resize(1);
    begin();
    GameObject* drone = box("Drone", "drone", {0, 0, 10});
    engine.create("Body", drone);
    withTriggers(engine.create("Rotors", drone), {});
    auto* sys = drone->addComponent<DroneSys>();
    sys->Health = 3;
    sys->Explosive = prototype("Explosion");
    const Ref<GameObject> alive = drone;
    frames(1);
    fireOnce();
    frames(1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(copies("Explosion"), 1);
    EXPECT_EQ(GamePlayScript::EnemiesRemainig, 5);
    frames(static_cast<int>(5.1f / tick));
    EXPECT_EQ(copies("Explosion"), 0);
}

TEST_F(VehicleGun, SceneryGetsItsImpactsHolesAndKnocks) {
    gun->FirePoint.resize(1);
    // The order matters: an obstacle hit spawns entry 0 and a Container hit entry 2. Entry 1 must
    // not appear for any of these targets.
    gun->smokePArticle = {prototype("Dust"), prototype("Blood"), prototype("Sparks")};
    gun->bulletHole = prototype("Hole");
    begin();
    GameObject* wall = box("Wall", "obstacle", {0, 0, 10});
    frames(1);
    fireOnce();
    EXPECT_EQ(copies("Dust"), 1);
    EXPECT_EQ(copies("Hole"), 1);
    destroy(wall);
    // Has the same tag as the wall, so only the name sets it apart: the hit adds no further hole
    // and instead enlarges the object by 0.0005.
    GameObject* texture = box("BulletHoleTexture", "obstacle", {0, 0, 10});
    frames(1);
    fireOnce();
    EXPECT_EQ(copies("Hole"), 1);
    EXPECT_FLOAT_EQ(texture->transform().localScale().x, 1.0005f);
    destroy(texture);
    box("Crate", "Container", {0, 0, 10});
    frames(1);
    fireOnce();
    EXPECT_EQ(copies("Sparks"), 1);
    EXPECT_EQ(copies("Blood"), 0);
}

TEST_F(VehicleGun, ALooseBlockIsFreedAndKnockedAway) {
    gun->FirePoint.resize(1);
    begin();
    GameObject* block = box("Block", "block", {0, 0, 10}, {1, 1, 1});
    auto* rigid = block->addComponent<Rigidbody>();
    // With gravity off, the upward speed checked below can come only from the knock.
    rigid->useGravity = false;
    rigid->constraints = RigidbodyConstraints::freezeAll;
    frames(1);
    fireOnce();
    // Gives physics a few steps to turn the knock into speed.
    frames(5);
    EXPECT_EQ(rigid->constraints, RigidbodyConstraints::none);
    EXPECT_GT(rigid->velocity().x, 0);
    EXPECT_GT(rigid->velocity().y, 0);
}

TEST_F(VehicleGun, ProjectileBulletsFlashRecoilAndEjectCasesButHitNothing) {
    gun->FirePoint.resize(1);
    gun->BulletType = csGun::BulletState::Projectile;
    gun->isMuzzle = gun->isCatridge = true;
    gun->Muzzle = prototype("Flash");
    gun->CatridgeCase = prototype("Case");
    gun->Bullet = prototype("Tracer");
    gun->CatridgeCasePoint = {gun->FirePoint[0]};
    begin();
    EnemyBehavior* s = soldier({0, 0, 10}, 100);
    frames(1);
    fireOnce();
    EXPECT_FLOAT_EQ(s->Health, 100);
    EXPECT_EQ(copies("Tracer"), 0);
    EXPECT_EQ(copies("Flash"), 1);
    EXPECT_EQ(copies("Case"), 1);
    EXPECT_FLOAT_EQ(barrels->RecoilValue[0], 1);
    frames(static_cast<int>(0.3f / tick));
    EXPECT_EQ(copies("Flash"), 0);
    EXPECT_EQ(copies("Case"), 1);
    frames(static_cast<int>(4 / tick));
    EXPECT_EQ(copies("Case"), 0);
}

// The barrel points up at a flat 2D box, and the hit must give the 2D effect without costing the
// soldier any health.
TEST_F(VehicleGun, TheTwoDimensionalSettingOnlyShowsItsImpact) {
    gun->FirePoint.resize(1);
    gun->DimissionType = csGun::DimissionState::_2D;
    gun->RaycastHitEffect = prototype("Spark2D");
    begin();
    GameObject* flat = engine.create("Flat");
    flat->transform().setPosition({0, 0, 0});
    flat->addComponent<BoxCollider2D>()->size = {40, 1};
    flat->transform().setPosition({0, 5, 0});
    EnemyBehavior* s = soldier({0, 0, 10}, 100);
    gun->FirePoint[0]->setRotation(eulerToQuat({-90, 0, 0}));  // straight up, into the 2D box
    frames(1);
    fireOnce();
    EXPECT_EQ(copies("Spark2D"), 1);
    EXPECT_FLOAT_EQ(s->Health, 100);
}

// No shot is fired here: marking happens in the gun's frames. The display starts hidden, so seeing
// it active proves that the aim switched it on, and moving the soldier 50 units aside must undo
// both display and colour.
TEST_F(VehicleGun, TheAimMarksAnEnemyRedAndShowsItsHealthThenLetsGo) {
    gun->FirePoint.resize(1);
    GameObject* crosshair = engine.create("Crosshair");
    GameObject* tints = engine.create("Tints", crosshair);
    std::vector<Image*> images;
    for (int i = 0; i < 5; ++i) images.push_back(engine.create("Tint", tints)->addComponent<Image>());
    gun->CrossHair = crosshair;
    begin();
    EnemyBehavior* s = soldier({0, 0, 10});
    GameObject* display = engine.create("Health");
    display->setActive(false);
    s->healthCanvas = display;
    frames(1);
    EXPECT_TRUE(display->activeSelf());
    // The gun keeps hold of the display it opened, which is also the one it must hide when the aim
    // moves off.
    EXPECT_EQ(gun->HealthCanvasTemp.get(), display);
    for (Image* image : images) EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    s->gameObject()->transform().setPosition({50, 0, 10});
    frames(2);  // the ray sees the move after the next physics step
    EXPECT_FALSE(display->activeSelf());
    for (Image* image : images) EXPECT_EQ(image->color, Color::white());
}

// With both barrels marking, the sight and the health display follow the last barrel's ray.
void expectSightFollowsLastFirePoint(VehicleGun& rig, int aimedAtSoldier) {
    rig.gun->FirePoint.resize(2);
    GameObject* crosshair = rig.engine.create("Crosshair");
    GameObject* tints = rig.engine.create("Tints", crosshair);
    std::vector<Image*> images;
    for (int i = 0; i < 5; ++i) images.push_back(rig.engine.create("Tint", tints)->addComponent<Image>());
    rig.gun->CrossHair = crosshair;
    // Turns the other barrel a quarter turn away. With aimedAtSoldier 1 barrel 0 looks aside and
    // the last barrel sees the soldier; with 0 it is the reverse, and the last barrel's miss
    // clears what barrel 0 marked. The argument must be 0 or 1 to stay within the two fire points.
    rig.gun->FirePoint[static_cast<std::size_t>(1 - aimedAtSoldier)]->setRotation(eulerToQuat({0, 90, 0}));
    rig.begin();
    EnemyBehavior* s = rig.soldier({0, 0, 10});
    GameObject* display = rig.engine.create("Health");
    display->setActive(false);
    s->healthCanvas = display;
    rig.frames(1);
    const bool lastSees = aimedAtSoldier == 1;
    EXPECT_EQ(display->activeSelf(), lastSees);
    const Color expected = lastSees ? Color{1, 0, 0, 1} : Color::white();
    for (Image* image : images) EXPECT_EQ(image->color, expected);
}

TEST_F(VehicleGun, TheLastFirePointSeeingAnEnemyMarksIt) { expectSightFollowsLastFirePoint(*this, 1); }

TEST_F(VehicleGun, TheLastFirePointMissingClearsTheMark) { expectSightFollowsLastFirePoint(*this, 0); }

TEST_F(VehicleGun, TheAKeyFiresAsTheButtonDoes) {
    gun->FirePoint.resize(1);
    begin();
    // 97 is the character code of a lower-case a. The press goes through the engine's input and
    // not through isMiniGunShooting, so this covers the keyboard path.
    Engine::current().input().setKey(97, true);
    frames(30);
    EXPECT_EQ(gun->BulletAmmo, 1);
}

}  // namespace
}  // namespace hp
