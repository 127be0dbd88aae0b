/*
 * Calls the input manager as the controls would and checks the outcome for aim, trigger,
 * ammunition, field of view and weapon models. A call changes some things at once, such as the
 * magazine and the selected gun, while the animator, the player's state record and the models
 * follow over later frames, so the tests step time between a press and what depends on it.
 * Ammunition, the selected gun and the empty flag are statics of HandleShooting and are read
 * through the class. A last test looks up by name the members of four player types.
 */
#include <gtest/gtest.h>

#include "on_foot_fixture.h"
#include "platform/render/camera.h"

namespace hp {
namespace {

using testing::OnFoot;

TEST(InputManager, AimIsRefusedWhileReloadingAndWithAnEmptySniperRifle) {
    {
        OnFoot p;
        // Any count below the full 30 will do here; a full magazine would refuse the reload and
        // leave nothing to block the aim.
        HandleShooting::curBullets[0] = 17;
        p.input->ReloadWeapon();
        p.frames(2);  // into the reload state: its hook sets "Reloading", the record copies it
        ASSERT_TRUE(p.states->reloading);
        p.input->aim(true);
        // A refused press leaves the aim at 0 and the player still hiding in the animator.
        EXPECT_EQ(p.input->mouse2, 0);
        EXPECT_TRUE(p.anim->getBool("isHiding"));
        // The reload state lasts 1 s, which is 50 frames of 0.02 s; the other ten cover the
        // transitions in and out.
        p.frames(60);  // the reload state is over: the aim can be taken again
        p.input->aim(true);
        EXPECT_EQ(p.input->mouse2, 1);
        EXPECT_FALSE(p.anim->getBool("isHiding"));
    }
    OnFoot p;
    p.aimWith("sniper");
    p.input->isShoot(true);
    p.frames(3);  // the one bullet leaves, the next tick finds the rifle empty
    ASSERT_EQ(HandleShooting::curBullets[1], 0);
    ASSERT_TRUE(HandleShooting::isSniperEmpty);
    // The aim is released first so that the next call is a new press, and it is that press the
    // empty rifle refuses.
    p.input->aim(false);
    p.input->aim(true);
    EXPECT_EQ(p.input->mouse2, 0);
    // The index is moved off 0 on purpose, so that finding 0 afterwards proves the reload put the
    // plain crosshair back.
    p.crosshairs->index = 1;
    p.input->isShoot(true);  // a fire press turns into a reload
    // The round is back before a frame has run, but the press itself does not count as a shot: the
    // trigger reads 0.
    EXPECT_EQ(HandleShooting::curBullets[1], 1);
    EXPECT_EQ(p.input->mouse1, 0);
    EXPECT_EQ(p.crosshairs->index, 0);
    p.frames(60);  // the reload state's end clears the empty flag
    EXPECT_FALSE(HandleShooting::isSniperEmpty);
}

TEST(InputManager, ARifleReloadRefillsAtOnceOnlyBelowAFullMagazine) {
    struct Case {
        int before;
        bool reloads;
    };
    // 17 and 0 both reload to 30. At 30 the call does nothing, so neither the animation trigger
    // nor the sound starts.
    for (const Case c : {Case{17, true}, Case{0, true}, Case{30, false}}) {
        OnFoot p;
        HandleShooting::curBullets[0] = c.before;
        p.input->ReloadWeapon();
        EXPECT_EQ(HandleShooting::curBullets[0], 30) << c.before;
        // No frame runs between the call and this check, because the transition into the reload
        // state would use up the trigger.
        EXPECT_EQ(p.anim->getBool("Reload"), c.reloads) << c.before;
        EXPECT_EQ(p.reloadSound->isPlaying(), c.reloads) << c.before;
    }
}

TEST(InputManager, FieldOfViewTargetsFollowTheAimTheWeaponAndTheTrigger) {
    struct Case {
        const char* gun;
        bool aim, fire;
        float zoom, target;
    };
    // Without aim the target is 60. Aiming the rifle gives 40, and firing while aiming adds 5 to
    // make 45. The sniper rifle takes its target from the slider, so 15 gives 15 and 30 gives 30,
    // while the rifle ignores the slider's 20.
    for (const Case c : {Case{"rifle", false, false, 20, 60}, Case{"rifle", true, false, 20, 40},
                         Case{"rifle", true, true, 20, 45}, Case{"sniper", true, false, 15, 15},
                         Case{"sniper", true, false, 30, 30}}) {
        OnFoot p;
        p.zoom->value = c.zoom;
        if (c.aim) p.aimWith(c.gun);
        if (c.fire) p.input->isShoot(true);
        // The target is worked out during a frame and changes in one step; the current value eases
        // after it and gets 50 more frames.
        p.frames(1);
        EXPECT_FLOAT_EQ(p.input->targetFov, c.target) << c.gun << c.aim << c.fire << c.zoom;
        p.frames(50);
        if (!c.fire || std::string(c.gun) == "rifle") {
            EXPECT_NEAR(p.input->curFov, c.target, 0.01f) << c.gun << c.aim << c.fire;
            EXPECT_NEAR(Camera::main()->fieldOfView, c.target, 0.01f);
        }
    }
}

TEST(InputManager, NoAimAndNoShotWhileNotOnTheGround) {
    OnFoot p;
    // The ground's top is at y = 0, so 3 units up is well clear of it.
    p.player->transform().setPosition({0, 3, 0});
    p.input->aim(true);
    p.input->isShoot(true);
    p.frames(10);
    // The press is still recorded off the ground. It is the state record that refuses to turn it
    // into aiming or shooting, which keeps the magazine at 30.
    EXPECT_EQ(p.input->mouse2, 1);
    EXPECT_FALSE(p.states->onGround);
    EXPECT_FALSE(p.states->aiming);
    EXPECT_FALSE(p.states->shoot);
    EXPECT_EQ(HandleShooting::curBullets[0], 30);
    p.player->transform().setPosition({0, -0.2f, 0});  // settled into the ground by a crouch
    // Neither press was released in the air, so the shooting starts on landing without a new one.
    p.frames(10);
    EXPECT_TRUE(p.states->onGround);
    EXPECT_LT(HandleShooting::curBullets[0], 30);
    EXPECT_TRUE(EnemyBehavior::IsPlayerFiring);
}

TEST(InputManager, WeaponModelsChangeHalfASecondAfterTheSwitch) {
    OnFoot p;
    GameObject* rifle = p.input->weapons[0].get();
    GameObject* sniper = p.input->weapons[1].get();
    p.input->aim(true);
    p.input->SwitchWeapon();  // from the rifle, aiming
    // The selected gun changes inside the call, while the models wait for a delayed call.
    EXPECT_EQ(HandleShooting::selectedGun, "sniper");
    EXPECT_EQ(p.input->mouse2, 0);
    EXPECT_TRUE(sniper->activeSelf());  // the aim release already sees the sniper rifle
    EXPECT_TRUE(rifle->activeSelf());
    // 24 frames are 0.48 s and the two after them reach 0.52 s, so the checks sit on either side
    // of the half second.
    p.frames(24);
    EXPECT_TRUE(rifle->activeSelf());
    p.frames(2);
    EXPECT_FALSE(rifle->activeSelf());
    // The gun put away now shows in its stowed place, and the stowed copy of the one in hand is
    // hidden.
    EXPECT_TRUE(p.input->weaponsToCarry[0]->activeSelf());
    EXPECT_FALSE(p.input->weaponsToCarry[1]->activeSelf());

    p.input->aim(true);
    EXPECT_FALSE(sniper->activeSelf());  // scoped: the model leaves the view
    EXPECT_TRUE(p.zoom->gameObject()->activeSelf());
    p.input->SwitchWeapon();  // back to the rifle: the release sees "rifle", so the slider stays
    EXPECT_EQ(HandleShooting::selectedGun, "rifle");
    EXPECT_TRUE(p.zoom->gameObject()->activeSelf());
    // Until the delay runs out there is no model in hand: the scope had hidden the sniper rifle
    // and the rifle is not back yet.
    EXPECT_FALSE(sniper->activeSelf());
    EXPECT_FALSE(rifle->activeSelf());
    p.frames(26);
    EXPECT_TRUE(rifle->activeSelf());
    EXPECT_FALSE(sniper->activeSelf());
}

}  // namespace
}  // namespace hp

namespace hp {
namespace {

// What the on-screen controls, animation events, delayed calls and the console reach by name.
TEST(PlayerReflection, EveryNamedFieldAndMethodIsRegistered) {
    struct Names {
        const char* type;
        std::vector<const char*> fields, methods;
    };
    // The names are plain strings that the compiler cannot check against the classes, so renaming
    // a member has to be matched by its registered name and by this list.
    const std::vector<Names> all{
        {"InputManager",
         {"horizontal", "vertical", "mouse1", "mouse2", "fire3", "normalFov", "aimFov", "targetFov", "curFov",
          "cameraNormalz", "cameraAimingZ", "targetZ", "actualZ", "curZ", "shakeRecoil", "shakeMovement", "shakeMin",
          "targetShake", "curShake", "layerMask", "camProperties", "camPivot", "camTrans", "crosshairManager",
          "shakeCam", "states", "slider", "weapons", "weaponsToCarry", "sniperClip"},
         {"aim", "isShoot", "ReloadWeapon", "SwitchWeapon", "RifleSwitch", "SniperSwitch"}},
        {"StatesManager",
         {"aiming", "walk", "shoot", "reloading", "onGround", "horizontal", "vertical", "lookPosition",
          "lookHitPosition", "layerMask"},
         {"IsOnGround"}},
        {"HandleAnimation", {"anim", "states"}, {"StartReloading"}},
        {"HandleShooting",
         {"selectedGun", "curBullets", "isSniperEmpty", "isSlowMoTrue", "EndSlowMobullet", "states", "shoot",
          "fireRate", "timer", "emptyGun", "bulletSpawnPoint", "muzzleVelocity", "bullet", "bulletS", "smokePArticle",
          "muzzle", "casingPrefab", "caseSpawn", "bulletHole", "weaponAnim", "CrossHair", "SpriteShot", "BulletsText",
          "HealthCanvasTemp", "sniperDifficulties", "rifleDifficulties", "isSlowMo", "finishSlowMo",
          "flashSlowMotion"},
         {"RaycastShoot", "stopSlowMotion", "destroySlowMotion", "lastBullet", "levelComplete"}},
    };
    for (const Names& n : all) {
        const TypeInfo* type = TypeRegistry::instance().find(n.type);
        // The loops below go through this pointer, so an unregistered type has to stop the test
        // here.
        ASSERT_NE(type, nullptr) << n.type;
        for (const char* f : n.fields) EXPECT_NE(type->findField(f), nullptr) << n.type << "." << f;
        for (const char* m : n.methods) EXPECT_NE(type->findMethod(m), nullptr) << n.type << "." << m;
    }
}

}  // namespace
}  // namespace hp
