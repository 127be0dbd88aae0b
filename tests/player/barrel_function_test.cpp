/*
 * Checks the vehicle gun's spinning barrels, its tracer rounds and the rig template the gun sits
 * in. The Barrels tests set their fields first and then call begin(), because start-up reads some
 * of them; Shoot(true) and Shoot(false) then hold and release the fire while frames() moves the
 * clock. The tracer tests need no gun: they step a single csGunBullet until its life is over.
 */
#include <gtest/gtest.h>

#include "camera/ShakeCameraForVehicle.h"
#include "platform/game_math.h"
#include "player/csGunBullet.h"
#include "player/vehicle_gun_fixture.h"

namespace hp {
namespace {

using testing::GunRig;

struct Barrels : ::testing::Test, GunRig {
    // GunRig is a base class, so it is built before this member and `holder` is ready here.
    ShakeCameraForVehicle* shake = holder->addComponent<ShakeCameraForVehicle>();

    Barrels() {
        shake->setEnabled(false);
        barrels->isBarrelRotate = true;
        barrels->FOV = 40;
        // Enough rounds that no reload interrupts a burst; the reload test lowers it to 1.
        gun->MaxBulletAmmo = 1000;
    }
};

TEST_F(Barrels, FiringSpinsTheBarrelsZoomsAndShakesAndReleaseSpinsThemDown) {
    begin();
    EXPECT_FLOAT_EQ(barrels->FOVNormal, 60);
    barrels->Shoot(true);
    frames(60);  // the spin starts with the first shot, past half a second
    EXPECT_GE(barrels->BarrelRotateSpeed, barrels->MaxBarrelRotateSpeed);
    EXPECT_LT(camera->fieldOfView, 59);
    EXPECT_TRUE(shake->enabled());
    const float zoomed = camera->fieldOfView;

    barrels->Shoot(false);
    float speed = barrels->BarrelRotateSpeed;
    int spinDownFrames = 0;
    // Each frame takes off tick + 0.25, so lasting more than 100 frames means that the speed was
    // above 25 at release.
    while (speed > 0) {
        frames(1);
        EXPECT_NEAR(barrels->BarrelRotateSpeed, speed - (tick + 0.25f), 1e-4f);
        speed = barrels->BarrelRotateSpeed;
        ++spinDownFrames;
    }
    EXPECT_GT(spinDownFrames, 100);  // a slow spin-down, not a stop
    // The last step may carry the speed below zero, as the loop expects the full step there too;
    // it reads exactly 0 one frame later.
    frames(1);
    EXPECT_FLOAT_EQ(barrels->BarrelRotateSpeed, 0);
    EXPECT_GT(camera->fieldOfView, zoomed);
    EXPECT_FALSE(shake->enabled());
}

TEST_F(Barrels, TheSpinStopsDuringAReload) {
    gun->MaxBulletAmmo = 1;
    begin();
    barrels->Shoot(true);
    frames(40);  // one shot, then the reload takes the magazine count back to 0
    EXPECT_EQ(gun->BulletAmmo, 0);
    EXPECT_GT(gun->ReloadDelay, 0);
    // Fire is still held, so the shake is off because of the reload and not because of a release.
    EXPECT_FALSE(shake->enabled());
}

TEST_F(Barrels, TheGunsKeyReplacesTheBarrelsOwnAtCreation) {
    gun->AttackKey = 32;
    begin();
    EXPECT_EQ(barrels->BarrelRotateKeyCode, 32);
}

TEST_F(Barrels, EachShotKicksItsBarrelBackAlongTheRecoilAxisAndItEasesHome) {
    barrels->isBarrelRecoil = true;
    barrels->PushedSpeed = 20;
    barrels->RecoilSpeed = 5;
    barrels->RecoilForce = 0.3f;
    begin();
    barrels->Shoot(true);
    frames(27);  // the first shot lands past half a second
    barrels->Shoot(false);
    float deepest = 0;
    // The frame of the deepest kick isn't fixed, so the lowest z over ten frames is kept; backward
    // is negative z.
    for (int f = 0; f < 10; ++f) {
        frames(1);
        deepest = std::min(deepest, barrels->Barrel[0]->localPosition().z);
    }
    EXPECT_LT(deepest, -0.05f);
    frames(200);
    EXPECT_NEAR(barrels->Barrel[0]->localPosition().z, 0, 1e-3f);
    EXPECT_FLOAT_EQ(barrels->Barrel[0]->localPosition().x, 0);
}

struct Bullets : ::testing::Test {
    Engine engine;
    GameObject* tracer = engine.create("Tracer");
    csGunBullet* bullet = tracer->addComponent<csGunBullet>();

    Bullets() {
        bullet->Speed = 50;
        bullet->LifeTime = 0.5f;
    }
};

TEST_F(Bullets, ATracerFliesStraightAndGoesAfterItsLifeTime) {
    // A yaw of 90 turns forward from +z to +x. Ten frames are 0.2 s, so the tracer covers 50 * 0.2
    // = 10 along x; twenty more make 0.6 s, past its 0.5 s life.
    tracer->transform().setRotation(eulerToQuat({0, 90, 0}));
    const Ref<GameObject> alive = tracer;
    for (int f = 0; f < 10; ++f) engine.frame(0.02f);
    EXPECT_NEAR(tracer->transform().position().x, 50 * 0.2f, 1e-3f);
    EXPECT_NEAR(tracer->transform().position().z, 0, 1e-3f);
    for (int f = 0; f < 20; ++f) engine.frame(0.02f);
    EXPECT_FALSE(alive);
}

TEST_F(Bullets, AnExplosiveOnePushesItsTargetsWhenItEnds) {
    bullet->_BulletKind = csFunctionGroup::BulletKind::Explosive;
    bullet->TargetTag = {"block"};
    bullet->RigidBodyHitForce = 500;
    bullet->RigidBodyHitRadious = 10;
    auto crate = [&](const char* tag, float x) {
        GameObject* o = engine.create(tag);
        o->tag = tag;
        o->transform().setPosition({x, 0, 0});
        o->addComponent<BoxCollider>();
        auto* rigid = o->addComponent<Rigidbody>();
        rigid->useGravity = false;
        return rigid;
    };
    Rigidbody* target = crate("block", 2);
    // As far from the bullet as the target and well inside the radius of 10, so only its tag keeps
    // it still.
    Rigidbody* other = crate("obstacle", -2);
    bullet->Speed = 0;
    for (int f = 0; f < 40; ++f) engine.frame(0.02f);
    EXPECT_GT(target->velocity().x, 0);
    EXPECT_FLOAT_EQ(other->velocity().x, 0);
}

// The level's rig: the one vehicle shake is found from the gun upward and from the main camera upward,
// and the gun's barrels and fire points are the turret's own.
TEST(VehicleAimRigTemplate, TheGunAndTheCameraReachTheSameVehicleShake) {
    Engine engine;
    GameObject* vehicle = engine.create("PlayerVehicle");
    GameObject* rig = engine.instantiate(*engine.scenes().templates().get("VehicleAimRig"), vehicle);
    auto* gun = rig->getComponentInChildren<csGun>(true);
    ASSERT_NE(gun, nullptr);
    auto* camera = rig->getComponentInChildren<Camera>(true);
    ASSERT_NE(camera, nullptr);
    auto* fromGun = gun->gameObject()->getComponentInParent<ShakeCameraForVehicle>(true);
    ASSERT_NE(fromGun, nullptr);
    EXPECT_EQ(camera->gameObject()->getComponentInParent<ShakeCameraForVehicle>(true), fromGun);
    auto* barrels = gun->getComponent<csBarrelFunction>();
    ASSERT_NE(barrels, nullptr);
    // Fatal on a mismatch, because the loop below indexes Barrel by the size of FirePoint.
    ASSERT_EQ(barrels->Barrel.size(), gun->FirePoint.size());
    for (std::size_t i = 0; i < gun->FirePoint.size(); ++i)
        EXPECT_EQ(gun->FirePoint[i]->parent(), barrels->Barrel[i].get()) << "fire point " << i;
}

}  // namespace
}  // namespace hp
