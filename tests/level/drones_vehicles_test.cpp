/*
 * Sets drones and vehicles against the player on a battlefield fixture and checks damage, shield,
 * firing windows, driving and arrival times. A derived fixture builds each gunner inactive, equips
 * it and activates it last. Several tests open the firing window by setting isAtPos directly and
 * measure the health lost over a known number of frames; others let waypoints or a trigger volume
 * open it. The shield flag and the time scale are static, so they reach beyond the object or test
 * step that sets them.
 */
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "level/DroneSys.h"
#include "level/InvokeEnemies.h"
#include "level/VehicleAI.h"
#include "platform/game_math.h"
#include "platform/paths/path_follower.h"
#include "platform/paths/path_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace hp::testing {
namespace {

struct Armed : Battlefield {
    GameObject* bullet = bulletTemplate();

    explicit Armed(int mode = 1, float difficulty = 1) : Battlefield(mode, difficulty) {
        // The template is a real object in the scene, so it is parked far below the fight.
        bullet->transform().setPosition({0, -100, 0});
    }
    template <class T>
    T* gunner(const std::string& name, glm::vec3 at) {
        GameObject* o = engine.create(name);
        // Left inactive for the caller to switch on, so no start code sees the gunner before its
        // muzzle, bullet and further parts are in place.
        o->setActive(false);
        o->transform().setPosition(at);
        o->addComponent<BoxCollider>()->size = {1, 0.5f, 1};
        auto* body = o->addComponent<Rigidbody>();
        // Kinematic and without gravity, the gunner stays at the height where it is placed.
        body->isKinematic = true;
        body->useGravity = false;
        auto* enemy = o->addComponent<T>();
        GameObject* spawn = engine.create("BulletSpawnPoint", o);
        // The collider reaches 0.5 along z, so a muzzle at -0.8 lies 0.3 in front of its face and
        // bullets start outside it.
        spawn->transform().setLocalPosition({0, 0, -0.8f});
        enemy->BulletSpawnPoint = &spawn->transform();
        enemy->bullets = bullet->getComponent<Rigidbody>();
        return enemy;
    }
    DroneSys* drone(glm::vec3 at) {
        auto* d = gunner<DroneSys>("Drone", at);
        d->gameObject()->setActive(true);
        return d;
    }
    VehicleAI* vehicle(glm::vec3 at) {
        auto* v = gunner<VehicleAI>("Vehicle", at);
        for (const char* part : {"Hull", "Cabin", "Wheels"}) engine.create(part, v->gameObject());
        GameObject* turret = engine.create("Turret", v->gameObject());
        v->wheels.push_back(&engine.create("Wheel", v->gameObject()->child(2))->transform());
        // This also takes the muzzle out of the vehicle's direct children, which leaves Hull,
        // Cabin, Wheels and Turret as children 0 to 3.
        v->BulletSpawnPoint->setParent(&turret->transform());
        v->gameObject()->setActive(true);
        return v;
    }
    Collider* volume(const char* tag, glm::vec3 at) {
        GameObject* o = engine.create(tag);
        o->tag = tag;
        o->transform().setPosition(at);
        auto* box = o->addComponent<BoxCollider>();
        box->size = {1.5f, 1.5f, 1.5f};
        box->isTrigger = true;
        return box;
    }
    // The template carries the tag as well, so one is subtracted to leave the bullets fired.
    int bullets() const { return tagged("bullet") - 1; }
};

TEST(DronesAndVehicles, DamageIgnoresTheDifficultyAndTheShieldKeepsTheVehicleWhole) {
    struct Case {
        bool drone;
        int mode;
        // The limits bound the health lost to one shot; overlay is the index of the splatter that
        // must show, 0 in mode 1 and 1 in mode 2.
        bool shield;
        float low, high;
        int overlay;
    };
    for (const Case c : {Case{true, 1, false, 1, 2, 0}, Case{true, 2, false, 0.25f, 0.75f, 1}, Case{true, 2, true, 0, 0, 1},
                         Case{false, 1, false, 1, 2, 0}, Case{false, 2, false, 1, 2, 1}, Case{false, 2, true, 0, 0, 1}}) {
        Armed field(c.mode, 2.0f);
        // The casts give both branches one type, since the conditional operator does not look for
        // a common base of two different derived pointers.
        ArmedEnemy* enemy = c.drone ? static_cast<ArmedEnemy*>(field.drone({0, 1.5f, 12}))
                                    : static_cast<ArmedEnemy*>(field.vehicle({0, 0.5f, 12}));
        field.frames(1);
        // The flag is static and outlives a case, so it is written for each one, also when it is
        // false.
        MiniGun::isShieldAnim = c.shield;
        field.splattered(0), field.splattered(1);
        // The window is open for exactly one frame, so the loss comes from a single shot.
        enemy->isAtPos = true;
        field.frames(1);
        enemy->isAtPos = false;
        const float dealt = 100 - field.health();
        EXPECT_GE(dealt, c.low) << "drone " << c.drone << " mode " << c.mode << " shield " << c.shield;
        EXPECT_LE(dealt, c.high) << "drone " << c.drone << " mode " << c.mode << " shield " << c.shield;
        // A raised shield takes away the damage only: the overlay still shows and the bullet is
        // still fired.
        EXPECT_TRUE(field.splattered(c.overlay)) << "drone " << c.drone << " mode " << c.mode;
        EXPECT_EQ(field.bullets(), 1) << "drone " << c.drone << " mode " << c.mode;
    }
}

TEST(DronesAndVehicles, KillingTheOnFootPlayerDropsHimButSchedulesNoFailure) {
    for (const bool drone : {true, false}) {
        Armed field;
        ArmedEnemy* enemy = drone ? static_cast<ArmedEnemy*>(field.drone({0, 1.5f, 12}))
                                  : static_cast<ArmedEnemy*>(field.vehicle({0, 0.5f, 12}));
        field.frames(1);
        // Half a point is less than the smallest hit in mode 1, which is 1, so a single shot
        // kills.
        field.setHealth(0.5f);
        // Both start out pressed, so the zero sum below shows that the death released them.
        field.input->mouse1 = field.input->mouse2 = 1;
        enemy->isAtPos = true;
        field.frames(1);
        enemy->isAtPos = false;
        EXPECT_LE(field.health(), 0) << drone;
        EXPECT_TRUE(field.playerAnim->getBool("DeadS")) << drone;
        EXPECT_EQ(field.input->mouse1 + field.input->mouse2, 0) << drone;
        EXPECT_FALSE(field.ik->enabled()) << drone;
        // Six seconds leave a delayed failure panel time to appear.
        field.seconds(6);
        EXPECT_FALSE(field.failPanel->activeSelf()) << drone;
    }
}

TEST(DronesAndVehicles, EveryWaypointReachedStartsAnotherShootingCycle) {
    Armed field;
    field.volume("DroneWaypoint", {-2, 6, 12});
    field.volume("DroneWaypoint", {2, 6, 12});
    // The drone starts midway between the waypoints and touches neither: their boxes end at x =
    // -1.25 and 1.25, its own at 0.5 to each side.
    DroneSys* drone = field.drone({0, 6, 12});
    field.frames(1);
    ASSERT_TRUE(drone->waypoint1);
    std::size_t arrivals = 0;
    for (int f = 0; f < 6 * 50 && arrivals < 3; ++f) {
        field.frames(1);
        // The count of running coroutines serves as the count of arrivals. That works only while
        // no earlier cycle has ended and nothing else in the scene runs a coroutine.
        arrivals = field.engine.scheduler().coroutineCount();
    }
    EXPECT_EQ(arrivals, 3u) << "three arrivals, three cycles running at once";
    EXPECT_LT(field.health(), 100);
}

TEST(DronesAndVehicles, ADroneFiresThroughAPauseButOnlyWhileItsWindowIsOpen) {
    Armed field;
    DroneSys* drone = field.drone({0, 1.5f, 12});
    field.frames(1);
    // Frames go on at time scale 0 while game time stands still, which separates firing by the
    // frame from movement by elapsed time.
    Time::setTimeScale(0);
    const glm::vec3 at = drone->transform()->position();
    field.frames(10);
    EXPECT_EQ(field.health(), 100) << "between windows: silent";
    drone->isAtPos = true;
    field.frames(10);
    // Each hit costs at least 1 in mode 1, so ten take at least 10; the factor 0.99 puts the bound
    // at 90.1 and leaves room for rounding.
    EXPECT_LT(field.health(), 100 - 10 * 0.99f) << "ten frames, ten hits";
    EXPECT_EQ(drone->transform()->position(), at) << "and motionless";
}

TEST(DronesAndVehicles, AVehicleDrivesWithTurningWheelsAndFiresOnlyFromItsFiringPosition) {
    Armed field;
    GameObject* route = field.engine.create("Route");
    route->addComponent<PathManager>();
    field.engine.create("P0", route)->transform().setPosition({0, 0.5f, 20});
    field.engine.create("P1", route)->transform().setPosition({0, 0.5f, 14});
    VehicleAI* vehicle = field.vehicle({0, 0.5f, 20});
    auto* follower = vehicle->gameObject()->addComponent<PathFollower>();
    follower->path = route->getComponent<PathManager>();
    // The route is 6 units long, so at speed 2 the drive takes 3 s and the five seconds below end
    // with the vehicle standing at its end.
    follower->speed = 2;
    field.frames(1);
    EXPECT_EQ(vehicle->_MiniGun->name, "Turret");
    field.seconds(5);  // at the path's end, but never in a firing position
    EXPECT_EQ(field.health(), 100);
    EXPECT_FALSE(vehicle->isAtPos);
    EXPECT_GT(angle(vehicle->wheels[0]->localRotation(), glm::quat(1, 0, 0, 0)), 1.0f);

    Collider* position = field.volume("VehicleAI", vehicle->transform()->position());
    // The callback is called by hand, so the test does not depend on physics noticing the overlap.
    // Entering the volume stops the wheels and the follower and opens the firing window.
    vehicle->onTriggerEnter(*position);
    EXPECT_EQ(vehicle->wheelsSpeed, 0);
    EXPECT_TRUE(vehicle->isAtPos);
    EXPECT_FALSE(follower->isMoving());
    field.frames(5);
    EXPECT_LT(field.health(), 100);
}

TEST(DronesAndVehicles, TheShieldLasts5sRechargesIn10sAndACancelLeavesItReady) {
    Battlefield field(2);
    auto* shield = field.vehicle->addComponent<MiniGun>();
    // Button and image are in place before the first frame, as the shield reports its state
    // through them: the button's interactable flag and the image's fill.
    shield->ShieldButton = field.engine.create("ShieldButton")->addComponent<Button>();
    shield->ShieldButton->gameObject()->addComponent<Image>();
    field.frames(1);
    shield->Shielded();
    field.seconds(1);
    EXPECT_TRUE(MiniGun::isShieldAnim);
    shield->Shielded();  // cancelled after 1 s: ready again at once
    EXPECT_FALSE(MiniGun::isShieldAnim);
    EXPECT_FALSE(shield->isShieldTime);
    EXPECT_EQ(shield->disableShieldIn, 5);
    EXPECT_TRUE(shield->ShieldButton->interactable);

    shield->Shielded();
    // The checks at 4.9 s and 5.1 s bracket the end of the shield at 5 s.
    field.seconds(4.9f);
    EXPECT_TRUE(MiniGun::isShieldAnim);
    field.seconds(0.2f);
    EXPECT_FALSE(MiniGun::isShieldAnim);
    EXPECT_FALSE(shield->ShieldButton->interactable);
    // About 0.1 s of the recharge has already passed, so 5 s more make 5.1 of 10 s, a fill of
    // about 0.51 and within the tolerance.
    field.seconds(5);
    EXPECT_NEAR(shield->ShieldButton->getComponent<Image>()->fillAmount, 0.5f, 0.02f);
    // Now about 10.2 s have passed since the shield dropped, just over the recharge time.
    field.seconds(5.1f);
    EXPECT_TRUE(shield->ShieldButton->interactable);
    EXPECT_FALSE(shield->isShieldTime);
}

TEST(DronesAndVehicles, ADroneAndAVehicleGroupArriveAtTheirOwnMomentsFiveToTenSecondsIn) {
    bool differed = false;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        Battlefield field;
        // Seeded after the battlefield is built, so random draws made while building it cannot
        // shift the arrival times.
        Random::initState(seed);
        GameObject* prototype = field.engine.create("DroneTemplate");
        // The prototype carries the tag itself, so the count is 1 before the arrival and 2 after
        // it.
        prototype->tag = "drone";
        GameObject* holder = field.engine.create("Arrivals");
        holder->setActive(false);
        auto* arrivals = holder->addComponent<InvokeEnemies>();
        arrivals->isEnemyDrone = arrivals->isEnemyVehicle = true;
        arrivals->DronePrefab = prototype;
        field.engine.create("Waypoints", holder);
        // The component is given no reference to this group and has to find it by itself, so keep
        // its name and its place among the children.
        GameObject* group = field.engine.create("VehicleGroup", holder);
        group->setActive(false);
        holder->setActive(true);
        field.frames(1);
        Time::setTimeScale(0);  // a frozen opening delays them
        // Twice the longest delay passes while time is frozen, and still nothing may arrive.
        field.seconds(20);
        EXPECT_EQ(field.tagged("drone"), 1);
        Time::setTimeScale(1);
        // The value -1 marks an arrival not yet seen; if it stays, the lower bound below fails.
        float droneAt = -1, vehicleAt = -1;
        // 550 frames are 11 s, one more than the latest arrival allowed.
        for (int f = 0; f < 11 * 50; ++f) {
            field.frames(1);
            const float t = static_cast<float>(f + 1) * Battlefield::tick;
            if (droneAt < 0 && field.tagged("drone") == 2) droneAt = t;
            if (vehicleAt < 0 && group->activeSelf()) vehicleAt = t;
        }
        for (const float at : {droneAt, vehicleAt}) {
            // The bounds are 5 and 10 s, each widened by one frame of 0.02 s.
            EXPECT_GE(at, 4.98f) << seed;
            EXPECT_LE(at, 10.02f) << seed;
        }
        // Two independent draws may fall close together for one seed, so it is enough that one of
        // the four seeds sets them more than 0.05 s apart.
        differed = differed || std::abs(droneAt - vehicleAt) > 0.05f;
    }
    EXPECT_TRUE(differed) << "the two draws are independent";
}

}  // namespace
}  // namespace hp::testing
