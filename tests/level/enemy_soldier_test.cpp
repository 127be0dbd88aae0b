/*
 * Steps EnemyBehavior soldiers through engine frames of 0.02 s and checks what reaches the player,
 * the HUD, the animator and the path follower. A test builds the battlefield first, because its
 * constructor resets the static flags EnemyBehavior::IsPlayerFiring and MiniGun::isShieldAnim, and
 * then sets the flags it needs. Firing takes three things: IsPlayerFiring is true, a frame has
 * passed in which the soldier was alerted, and PlayAnim has opened a firing window, which StopAnim
 * closes. Results are read back from health, animator parameters and the count of tagged bullets.
 */
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "platform/game_math.h"
#include "platform/paths/path_follower.h"
#include "platform/paths/path_manager.h"
#include "platform/render/line_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hp::testing {
namespace {

constexpr const char* soldierController = R"({"parameters": [
    {"name": "State", "type": "int"}, {"name": "StartRunning", "type": "trigger"},
    {"name": "Cover", "type": "bool"}, {"name": "IsShooting", "type": "bool"}],
    "layers": [{"states": [{"name": "Idle", "length": 1, "loop": true}]}]})";

struct Soldiers : Battlefield {
    GameObject* bullet = bulletTemplate();

    explicit Soldiers(int mode = 1, float difficulty = 1) : Battlefield(mode, difficulty) {
        bullet->transform().setPosition({0, -100, 0});
    }

    // A soldier as the template builds one, facing -z toward the player.
    EnemyBehavior* soldier(glm::vec3 at, Weapon weapon = Weapon::Rifle, int state = 1) {
        GameObject* o = engine.create("Soldier");
        o->tag = "EnemyBody";
        // Stays inactive until the children and references below are in place, so that the
        // behaviour starts up on a complete soldier.
        o->setActive(false);
        o->transform().setPosition(at);
        o->transform().setRotation(lookRotation({0, 0, -1}));
        auto* capsule = o->addComponent<CapsuleCollider>();
        capsule->center = {0, 0.9f, 0};
        capsule->height = 1.8f;
        capsule->radius = 0.35f;
        o->addComponent<Rigidbody>()->isKinematic = true;
        setController(o->addComponent<Animator>(), soldierController);
        o->addComponent<PathFollower>()->moveOnStart = false;
        auto* enemy = o->addComponent<EnemyBehavior>();
        enemy->weapons = weapon;
        enemy->EnemyState = state;
        // The order of creation fixes the child indices: Head 0, Muzzle 1, BulletSpawnPoint 2,
        // Mesh 3, Canvas 4. The clothes test fetches the mesh as child 3, so a new child belongs
        // after these.
        engine.create("Head", o);
        GameObject* muzzle = engine.create("Muzzle", o);
        muzzle->transform().setLocalPosition({0, 1.3f, 0.6f});
        setController(muzzle->addComponent<Animator>(),
                      R"({"parameters": [{"name": "isMuzzle", "type": "bool"}], "layers": [{"states": [{"name": "Off"}]}]})");
        engine.create("Flash", muzzle);
        engine.create("SightLine", muzzle)->addComponent<LineRenderer>()->positions = {{0, 0, 20}, {0, 0, 0}};
        GameObject* spawn = engine.create("BulletSpawnPoint", o);
        spawn->transform().setLocalPosition({0, 1.3f, 0.65f});
        auto* skin = engine.create("Mesh", o)->addComponent<SkinnedMeshRenderer>();
        skin->materials = {MaterialInstance{"legs"}, MaterialInstance{"body"}};
        GameObject* canvas = engine.create("Canvas", o);
        canvas->addComponent<Canvas>();
        // EnemyHealthBar and EnemyFloatingHealth are not assigned here, yet the display test reads
        // them: the behaviour picks them up itself, so the shape of this subtree matters.
        GameObject* display = engine.create("Health", canvas);
        engine.create("Fill", engine.create("Bar", display))->addComponent<Image>();
        engine.create("Value", display)->addComponent<Text>();
        enemy->muzzleFlash = muzzle;
        enemy->BulletSpawnPoint = &spawn->transform();
        for (auto& choice : enemy->BulletChoice) choice = bullet->getComponent<Rigidbody>();
        for (int i = 0; i < 3; ++i) {
            enemy->legsMaterial[static_cast<std::size_t>(i)].name = "legs" + std::to_string(i);
            enemy->bodyMaterial[static_cast<std::size_t>(i)].name = "body" + std::to_string(i);
        }
        o->setActive(true);
        return enemy;
    }
    // The parked template carries the tag too, so 11 tagged objects mean 10 bullets fired.
    int bullets() const { return tagged("bullet") - 1; }
    PathManager* path(const std::string& name, glm::vec3 from, glm::vec3 to) {
        GameObject* o = engine.create(name);
        o->addComponent<PathManager>();
        engine.create("P0", o)->transform().setPosition(from);
        engine.create("P1", o)->transform().setPosition(to);
        return o->getComponent<PathManager>();
    }
};

// The soldier stands at x = 3 looking straight along -z while the player is at x = 0, so aiming
// would need a turn of about 8.5 degrees. An unchanged rotation after 30 ticks shows that it did
// not aim, and full health that the open firing window had no effect yet.
TEST(EnemySoldier, NothingTurnsFiresOrChangesPathBeforeTheFirstShotThenAReinforcementRunsTheOtherPath) {
    Soldiers field;
    PathManager* given = field.path("PathB", {3, 0, 20}, {6, 0, 20});
    field.path("PathA", {3, 0, 20}, {-6, 0, 20});
    EnemyBehavior* enemy = field.soldier({3, 0, 20}, Weapon::Rifle, 2);
    auto* follower = enemy->getComponent<PathFollower>();
    enemy->PathName = {"PathA", "PathB"};
    follower->path = given;
    follower->pathName = "PathB";
    field.frames(1);
    enemy->PlayAnim();  // the firing animation runs, but nobody has fired yet
    const glm::quat facing = enemy->transform()->rotation();
    field.frames(30);
    EXPECT_EQ(field.health(), 100);
    EXPECT_EQ(field.bullets(), 0);
    EXPECT_FALSE(enemy->IsAleradyAlerted);
    EXPECT_FLOAT_EQ(angle(enemy->transform()->rotation(), facing), 0);
    EXPECT_EQ(follower->pathName, "PathB");

    EnemyBehavior::IsPlayerFiring = true;  // as a reinforcement spawn sets it
    field.frames(1);
    EXPECT_TRUE(enemy->IsAleradyAlerted);
    EXPECT_EQ(follower->pathName, "PathA");
    EXPECT_EQ(follower->speed, 3);
    EXPECT_EQ(follower->loopType, PathLoopType::none);
    EXPECT_TRUE(follower->moveToPath);
    EXPECT_EQ(field.health(), 100) << "the alert tick neither turns nor fires";
    // StopAnim was not called, so the window opened before the alert is still open and the next
    // tick already hits.
    field.frames(1);
    EXPECT_LT(field.health(), 100);
}

// Twenty ticks follow PlayAnim but the window covers ten of them, so ten bullets must exist. A
// rifle shot on foot at difficulty 1 costs 1 to 2 health, which puts the total loss between 10 and
// 20.
TEST(EnemySoldier, AFiringWindowFiresOneRayPerFixedTick) {
    Soldiers field;
    EnemyBehavior* enemy = field.soldier({0, 0, 15});
    EnemyBehavior::IsPlayerFiring = true;
    field.frames(2);
    enemy->PlayAnim();
    field.frames(10);
    enemy->StopAnim();
    field.frames(10);
    EXPECT_EQ(field.bullets(), 10);
    EXPECT_GE(100 - field.health(), 10 * 1.0f);
    EXPECT_LE(100 - field.health(), 10 * 2.0f);
}

// Each row measures one shot, fired in a window one tick long. The sniper hurts without spawning a
// bullet, the pistol has no effect in either mode, and the shield row loses no health yet still
// fires the overlay of HUD 1.
TEST(EnemySoldier, DamageFollowsWeaponModeDifficultyAndShield) {
    struct Case {
        Weapon weapon;
        int mode;
        float difficulty;
        bool shield;
        float low, high;  // damage per shot
        int overlay;      // the HUD whose blood overlay fires, -1 none
        int bullets;
    };
    for (const Case c : {Case{Weapon::Rifle, 1, 1, false, 1, 2, 0, 1}, Case{Weapon::Sniper, 1, 2, false, 2.5f, 5, 0, 0},
                         Case{Weapon::Pistol, 1, 1, false, 0, 0, -1, 0}, Case{Weapon::Rifle, 2, 1, false, 0.05f, 0.5f, 1, 1},
                         Case{Weapon::Sniper, 2, 2, false, 2.5f, 5, 1, 0}, Case{Weapon::Sniper, 2, 1, true, 0, 0, 1, 0},
                         Case{Weapon::Pistol, 2, 1, false, 0, 0, -1, 0}}) {
        Soldiers field(c.mode, c.difficulty);
        EnemyBehavior* enemy = field.soldier({0, 0, 15}, c.weapon);
        EnemyBehavior::IsPlayerFiring = true;
        MiniGun::isShieldAnim = c.shield;
        field.frames(2);
        // Reading the trigger also resets it, so a splatter left from the two frames before cannot
        // count for the measured shot.
        field.splattered(0), field.splattered(1);
        enemy->PlayAnim();
        field.frames(1);
        enemy->StopAnim();
        const float dealt = 100 - field.health();
        const auto weapon = static_cast<int>(c.weapon);
        EXPECT_GE(dealt, c.low) << "weapon " << weapon << " mode " << c.mode;
        EXPECT_LE(dealt, c.high) << "weapon " << weapon << " mode " << c.mode;
        EXPECT_EQ(field.splattered(0), c.overlay == 0) << "weapon " << weapon << " mode " << c.mode;
        EXPECT_EQ(field.splattered(1), c.overlay == 1) << "weapon " << weapon << " mode " << c.mode;
        EXPECT_EQ(field.bullets(), c.bullets) << "weapon " << weapon << " mode " << c.mode;
    }
}

TEST(EnemySoldier, TheKillingShotDropsThePlayerAndOnlyItsSoldierSchedulesTheFailure) {
    Soldiers field;
    EnemyBehavior* killer = field.soldier({-1, 0, 15}, Weapon::Sniper);
    EnemyBehavior* other = field.soldier({1, 0, 15});
    EnemyBehavior::IsPlayerFiring = true;
    field.input->mouse1 = field.input->mouse2 = 1;
    field.setHealth(1);
    field.frames(2);
    killer->PlayAnim();
    field.frames(1);
    killer->StopAnim();
    EXPECT_LE(field.health(), 0);
    EXPECT_EQ(field.input->mouse1, 0);
    EXPECT_EQ(field.input->mouse2, 0);
    EXPECT_FALSE(field.ik->enabled());
    EXPECT_TRUE(field.playerAnim->getBool("DeadS"));
    EXPECT_FALSE(field.playerAnim->getBool("DeadR"));
    EXPECT_TRUE(killer->isInvoking("LevelFail"));

    const float after = field.health();
    other->PlayAnim();
    field.frames(5);
    EXPECT_EQ(field.health(), after) << "no damage once the player is down";
    EXPECT_FALSE(other->isInvoking("LevelFail"));
    // Five ticks have passed since the killing shot and 4.9 s adds 245, so the panel must still be
    // closed at 250 ticks, or 5.0 s. Ten more ticks take it past the delay.
    field.seconds(4.9f);
    EXPECT_FALSE(field.failPanel->activeSelf());
    field.seconds(0.2f);
    EXPECT_TRUE(field.failPanel->activeSelf()) << "5 s after the killing shot";
}

// With health at 0.5, one rifle shot of at least 1 kills. The soldier is destroyed 2 s later and 4
// s more pass, 6 s against a delay of 5, so a call that outlived its soldier would have opened the
// panel.
TEST(EnemySoldier, TheFailureGoesWithTheSoldierThatScheduledIt) {
    Soldiers field;
    EnemyBehavior* killer = field.soldier({0, 0, 15});
    EnemyBehavior::IsPlayerFiring = true;
    field.setHealth(0.5f);
    field.frames(2);
    killer->PlayAnim();
    field.frames(1);
    // Asserted rather than expected, since without a pending call the closed panel at the end
    // would prove nothing.
    ASSERT_TRUE(killer->isInvoking("LevelFail"));
    field.seconds(2);
    destroy(killer->gameObject());
    field.seconds(4);
    EXPECT_FALSE(field.failPanel->activeSelf());
}

TEST(EnemySoldier, TheHealthDisplayShowsWholeNumbersAndOnlyBelowZeroMeansDead) {
    struct Case {
        float health;
        const char* shown;
        bool dead;
    };
    // 12.5 shows as 13, so this half rounds up, while the bar keeps the unrounded value: 87.4
    // fills 0.874. Health 0 still counts as alive, and -3 is clamped to an empty bar and the text
    // 0.
    for (const Case c : {Case{87.4f, "87", false}, Case{12.5f, "13", false}, Case{0, "0", false}, Case{-3, "0", true}}) {
        Soldiers field;
        EnemyBehavior* enemy = field.soldier({0, 0, 15});
        field.frames(1);
        enemy->Health = c.health;
        field.frames(1);
        EXPECT_EQ(enemy->EnemyFloatingHealth->getComponent<Text>()->text, c.shown) << c.health;
        EXPECT_FLOAT_EQ(enemy->EnemyHealthBar->fillAmount, std::max(0.0f, c.health) / 100) << c.health;
        EXPECT_EQ(enemy->isDead, c.dead) << c.health;
        EXPECT_EQ(enemy->getComponent<CapsuleCollider>()->enabled(), !c.dead) << c.health;
        EXPECT_EQ(enemy->rigid->constraints, c.dead ? RigidbodyConstraints::freezeAll : RigidbodyConstraints::none);
    }
}

TEST(EnemySoldier, AWalkingSoldierCyclesCoverAndFireUntilFoundDead) {
    Soldiers field;
    EnemyBehavior* enemy = field.soldier({0, 0, 15}, Weapon::Rifle, 1);
    EnemyBehavior::IsPlayerFiring = true;
    field.frames(2);
    EXPECT_TRUE(enemy->anim->getBool("StartRunning"));
    // Seconds until the controller's bool reads `value`.
    auto until = [&](const char* name, bool value) {
        // The limit of 1000 ticks is 20 s, longer than either phase may last, so a stuck cycle
        // breaks the upper bound below instead of hanging the test.
        int ticks = 0;
        for (; enemy->anim->getBool(name) != value && ticks < 1000; ++ticks) field.frames(1);
        return static_cast<float>(ticks) * Battlefield::tick;
    };
    // A pass starts in cover. Waiting for IsShooting measures the cover phase, 4 to 8 s, and
    // waiting for Cover measures the firing phase, 0.5 to 2 s; the bounds leave one tick of 0.02 s
    // on either side.
    for (int cycle = 0; cycle < 3; ++cycle) {
        EXPECT_TRUE(enemy->anim->getBool("Cover"));
        const float cover = until("IsShooting", true);
        EXPECT_GE(cover, 3.98f) << cycle;
        EXPECT_LE(cover, 8.02f) << cycle;
        EXPECT_FALSE(enemy->anim->getBool("Cover"));
        const float shooting = until("Cover", true);
        EXPECT_GE(shooting, 0.48f) << cycle;
        EXPECT_LE(shooting, 2.02f) << cycle;
    }
    until("IsShooting", true);
    enemy->Health = -1;  // found dead at the next cover phase: the cycle ends there
    until("Cover", true);
    field.frames(1);
    EXPECT_EQ(field.engine.scheduler().coroutineCount(), 0u);
}

// Entries are not merged: the second adds a coroutine beside the first. The soldier has state 0
// and nobody has fired, so the count of 2 comes from the two calls. Calling the handler directly
// spares moving the soldier into the volume.
TEST(EnemySoldier, EveryHidePointEntryStartsAnotherRunningCycle) {
    Soldiers field;
    EnemyBehavior* enemy = field.soldier({0, 0, 15}, Weapon::Rifle, 0);
    field.frames(1);
    GameObject* hide = field.engine.create("HidePoint");
    hide->tag = "HidePoint";
    auto* volume = hide->addComponent<BoxCollider>();
    volume->isTrigger = true;
    enemy->onTriggerEnter(*volume);
    enemy->onTriggerEnter(*volume);
    EXPECT_EQ(field.engine.scheduler().coroutineCount(), 2u);
    EXPECT_TRUE(enemy->anim->getBool("Cover"));
}

TEST(EnemySoldier, ClothesComeFromTheThreeVariantsOfEach) {
    Soldiers field;
    // No frame is run, so the clothes are already chosen when the soldier is activated. The checks
    // below compare just the prefix, since any of the three variants may be drawn.
    const SkinnedMeshRenderer* skin = field.soldier({0, 0, 15})->gameObject()->child(3)->getComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(skin->materials[0].mainTexture.name.rfind("legs", 0), 0u);
    EXPECT_EQ(skin->materials[1].mainTexture.name.rfind("body", 0), 0u);
}

}  // namespace
}  // namespace hp::testing
