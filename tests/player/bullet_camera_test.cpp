/*
 * Plays the slow-motion sequence that follows a shot at the last soldier. LastSoldier builds the
 * level, the soldier and a template bullet; shoot() fires, and until() runs frames up to a moment
 * on the scaled game clock. Time drops to 0.02 of normal until the bullet reaches the soldier or
 * its camera's stop() is called. With neither, the kill comes one scaled second after the shot and
 * completion two later. Most tests give the bullet no collider, so that it can't end the sequence
 * early.
 */
#include <gtest/gtest.h>

#include <string>

#include "camera/FreeCameraLook.h"
#include "level/EnemyBehavior.h"
#include "level/GamePlayScript.h"
#include "level/Level_Selection.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/line_renderer.h"
#include "platform/time.h"
#include "platform/ui/text.h"
#include "player/HandleShooting.h"
#include "player/PlayerMovement.h"
#include "player/StatesManager.h"
#include "player/bulletRotation.h"
#include "player/camerSlowMo.h"

namespace hp {
namespace {

// Builds a one-state controller whose triggers come from a comma-separated list. For
// "bodyShot,headShot" the first pass takes 8 characters and moves on to position 9; the second
// finds no comma, so min() turns npos into the length, 17, and the next position, 18, ends the
// loop.
Animator* animate(GameObject* o, const std::string& triggers) {
    auto* anim = o->addComponent<Animator>();
    std::string parameters;
    for (std::size_t at = 0; at < triggers.size();) {
        const std::size_t end = std::min(triggers.find(',', at), triggers.size());
        if (!parameters.empty()) parameters += ",";
        parameters += R"({"name": ")" + triggers.substr(at, end - at) + R"(", "type": "trigger"})";
        at = end + 1;
    }
    typeOf<Animator>().findField("controller")
        ->set(anim, Json::parse(R"({"parameters": [)" + parameters + R"(], "layers": [{"states": [{"name": "S"}]}]})"),
              ReadContext{});
    return anim;
}

// The last soldier ten metres ahead of the player, and the level controller
// with what its completion shows.
struct LastSoldier {
    Engine engine;
    GamePlayScript* game = nullptr;
    GameObject* soldier = engine.create("Soldier");
    EnemyBehavior* enemy = nullptr;
    GameObject* player = engine.create("Player");
    PlayerMovement* movement = player->addComponent<PlayerMovement>();
    StatesManager* states = player->addComponent<StatesManager>();
    HandleShooting* shooting = nullptr;
    Animator* banner = nullptr;
    GameObject* flash = engine.create("Flash");

    explicit LastSoldier(bool bulletCollides = true, int mode = 1) {
        Level_Selection::currentMode = mode;
        Level_Selection::currentLevel = 1;
        Level_Selection::currentTime = 100;
        makeController();
        makeSoldier();
        player->tag = "Player";
        states->setEnabled(false);  // the tests aim by writing the record
        // The centre of the soldier's capsule, which spans heights 0 to 1.8 at z = 10, so the shot
        // is a body hit.
        states->lookHitPosition = {0, 0.9f, 10};
        shooting = player->addComponent<HandleShooting>();
        GameObject* muzzle = engine.create("Muzzle", player);
        muzzle->transform().setLocalPosition({0, 1.4f, 0.5f});
        shooting->bulletSpawnPoint = &muzzle->transform();
        shooting->bulletS = makeSlowMotionBullet(bulletCollides);
        shooting->SpriteShot = banner = animate(engine.create("Banner"), "bodyShot,headShot");
        shooting->flashSlowMotion = flash->addComponent<ParticleSystem>();
        flash->setActive(false);
        movement->PlayerHealth = 30;
        // One frame lets the components start; the enemy count is written after it, so that
        // start-up can't replace it.
        engine.frame(0.02f);
        GamePlayScript::EnemiesRemainig = 1;
        Physics::syncTransforms();
    }
    void makeController() {
        GameObject* holder = engine.create("GamePlay");
        holder->setActive(false);
        game = holder->addComponent<GamePlayScript>();
        for (std::size_t i = 0; i < 2; ++i) {
            game->HUD[i] = engine.create("HUD" + std::to_string(i + 1));
            game->sensitvity[i] = engine.create("Rig" + std::to_string(i));
            game->sensitvity[i]->addComponent<FreeCameraLook>();
        }
        game->LevelCompletePanel = engine.create("Complete");
        game->LevelCompletePanel->setActive(false);
        game->cashText = engine.create("Cash")->addComponent<Text>();
        game->GoldText = engine.create("Gold")->addComponent<Text>();
        GamePlayScript::instance = game;
    }
    void makeSoldier() {
        soldier->tag = "EnemyBody";
        soldier->transform().setPosition({0, 0, 10});
        auto* capsule = soldier->addComponent<CapsuleCollider>();
        capsule->center = {0, 0.9f, 0};
        capsule->height = 1.8f;
        capsule->radius = 0.35f;
        soldier->addComponent<Rigidbody>()->isKinematic = true;
        animate(soldier, "Dead");
        enemy = soldier->addComponent<EnemyBehavior>();
        // Child order matters: the test of the bullet's kill reads the model as child(0).
        engine.create("Model", soldier);
        GameObject* canvas = engine.create("HealthCanvas", soldier);
        engine.create("Health", canvas);
        animate(engine.create("Flash", canvas), "ShowHealth");
        enemy->healthCanvas = canvas;
    }
    // Far below the level, as a template would be: only its copies fly.
    Rigidbody* makeSlowMotionBullet(bool collides) {
        GameObject* bullet = engine.create("SlowMotionBullet");
        bullet->transform().setPosition({0, -500, 0});
        auto* body = bullet->addComponent<Rigidbody>();
        body->useGravity = false;
        body->isKinematic = true;
        if (collides) bullet->addComponent<SphereCollider>()->radius = 0.05f;
        bullet->addComponent<LineRenderer>()->setPositionCount(2);
        bullet->addComponent<bulletRotation>();
        // These children are found by position: BulletCamera has to stay third, since the camera
        // test takes it as child(2).
        engine.create("Model", bullet);
        engine.create("Glow", bullet);
        engine.create("BulletCamera", bullet)->addComponent<camerSlowMo>();
        return body;
    }
    ~LastSoldier() { GamePlayScript::instance.reset(); }

    void shoot() {
        shooting->RaycastShoot();
        start = Time::time();
        // A failed ASSERT leaves only shoot(), not the test that called it, so the caller would go
        // on.
        ASSERT_TRUE(bulletRotation::insctance);
        // The copy flies; its template stays put.
        bulletRotation::insctance->getComponent<Rigidbody>()->isKinematic = false;
        engine.frame(0.02f);  // the hold takes over from the frame after the shot
    }
    // Scaled time: at 0.02, a real frame of 0.1 s adds 0.002 s. The loop in until() also stops
    // once the scale is 0, because the clock would then stand still and never reach t.
    float sinceShot() const { return Time::time() - start; }
    // Frames of dt real seconds until the game clock is `t` after the shot.
    void until(float t, float dt) {
        while (sinceShot() < t && Time::timeScale() > 0) engine.frame(dt);
    }
    float start = 0;
};

TEST(BulletCamera, TheShotAtTheLastSoldierOnlyStartsTheSequence) {
    LastSoldier level;
    level.shoot();
    EXPECT_TRUE(level.shooting->finishSlowMo);
    EXPECT_TRUE(HandleShooting::isSlowMoTrue);
    EXPECT_TRUE(level.flash->activeSelf());
    // The hit isn't applied yet: health and count change only when the bullet arrives or the kill
    // routine runs.
    EXPECT_FLOAT_EQ(level.enemy->Health, 100);
    EXPECT_EQ(GamePlayScript::EnemiesRemainig, 1);
    for (const Ref<GameObject>& rig : level.game->sensitvity) EXPECT_FALSE(rig->getComponent<FreeCameraLook>()->enabled());
    const glm::vec3 velocity = bulletRotation::insctance->getComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(glm::length(velocity), level.shooting->muzzleVelocity / 2, 1e-3f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.02f);
    // The physics step shrinks with the clock, 0.02 * 0.02 = 0.0004, so a frame holds as many
    // steps as at full speed.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.0004f);
}

TEST(BulletCamera, APauseInTheFirstQuarterSecondIsOverriddenAndOneAfterItHolds) {
    LastSoldier level(false);
    level.shoot();
    // At 0.1 s the hold still writes the slow scale, so a pause is gone after one frame. By 0.26 s
    // the hold is over, and a scale of 0 then stays.
    level.until(0.1f, 0.1f);
    Time::setTimeScale(0);
    level.engine.frame(0.1f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.02f);
    level.until(0.26f, 0.1f);
    EXPECT_FALSE(HandleShooting::isSlowMoTrue);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.02f);  // the hold has stopped; the slow motion stays
    Time::setTimeScale(0);
    level.engine.frame(0.1f);
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST(BulletCamera, OnFootThePlayerIsHealedFromFiveHundredthsOfASecond) {
    // Real frames of 0.1 s move the clock by 0.002 s, so about five of them lie between the checks
    // at 0.045 and 0.055. Mode 2 keeps its 30 health, yet the HUD and the flash go off in both
    // modes.
    for (const auto& [mode, healed] : {std::pair{1, 100.0f}, std::pair{2, 30.0f}}) {
        LastSoldier level(false, mode);
        level.shoot();
        level.until(0.045f, 0.1f);
        EXPECT_FLOAT_EQ(level.movement->PlayerHealth, 30) << "mode " << mode;
        EXPECT_TRUE(level.game->HUD[0]->activeSelf());
        level.until(0.055f, 0.1f);
        EXPECT_FLOAT_EQ(level.movement->PlayerHealth, healed) << "mode " << mode;
        EXPECT_FALSE(level.game->HUD[0]->activeSelf());
        EXPECT_FALSE(level.flash->activeSelf());
    }
}

TEST(BulletCamera, WithoutAnEndTheKillComesOneScaledSecondAfterTheShotAndCompletionTwoLater) {
    LastSoldier level(false);
    level.shoot();
    // A third of a real second is about 0.0067 s of game time here, so going from 0.99 to 1.01
    // takes about three frames.
    level.until(0.99f, 1.0f / 3);
    EXPECT_FALSE(level.banner->getBool("bodyShot"));
    EXPECT_EQ(GamePlayScript::EnemiesRemainig, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.02f);
    level.until(1.01f, 1.0f / 3);
    EXPECT_TRUE(level.banner->getBool("bodyShot"));
    EXPECT_EQ(GamePlayScript::EnemiesRemainig, 0);
    level.until(2.99f, 1.0f / 3);
    EXPECT_FALSE(level.game->LevelCompletePanel->activeSelf());
    level.until(3.01f, 1.0f / 3);
    EXPECT_TRUE(level.game->LevelCompletePanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST(BulletCamera, TheBulletKillsTheSoldierItReachesAndBringsTimeBack) {
    LastSoldier level;
    level.shoot();
    Ref<GameObject> bullet = bulletRotation::insctance->gameObject();
    level.until(0.5f, 0.1f);
    EXPECT_FALSE(bullet);
    EXPECT_FLOAT_EQ(level.enemy->Health, 0);
    EXPECT_FALSE(HandleShooting::isSlowMoTrue);
    // With the scale back at 1, a frame of 0.02 s is 0.02 s of game time. The checks around one
    // and three seconds therefore use that step and leave a margin of 0.04 s on each side.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FALSE(level.soldier->child(0)->activeSelf());
    EXPECT_EQ(GamePlayScript::EnemiesRemainig, 0);
    // The routine still comes at its second, and completion two seconds after it; the soldier the
    // bullet killed is not counted a second time.
    level.until(0.96f, 0.02f);
    EXPECT_FALSE(level.banner->getBool("bodyShot"));
    level.until(1.04f, 0.02f);
    EXPECT_TRUE(level.banner->getBool("bodyShot"));
    EXPECT_EQ(GamePlayScript::EnemiesRemainig, 0);
    level.until(2.96f, 0.02f);
    EXPECT_FALSE(level.game->LevelCompletePanel->activeSelf());
    level.until(3.04f, 0.02f);
    EXPECT_TRUE(level.game->LevelCompletePanel->activeSelf());
}

TEST(BulletCamera, TheCamerasEndRestoresTimeAndRemovesTheBulletLater) {
    LastSoldier level(false);
    level.shoot();
    Ref<GameObject> bullet = bulletRotation::insctance->gameObject();
    GameObject* camera = bullet->child(2);
    level.until(0.1f, 0.1f);
    camera->getComponent<camerSlowMo>()->stop();
    EXPECT_TRUE(HandleShooting::EndSlowMobullet);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // Still only about 0.12 s after the shot, inside the quarter second in which a running hold
    // would write 0.02 again.
    level.engine.frame(0.02f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);  // the hold has ended for good
    // The stop came at about 0.1 s and the bullet goes between 2.2 and 2.4 s, so it outlives its
    // camera by more than two seconds.
    level.until(2.2f, 0.02f);
    EXPECT_TRUE(bullet);
    level.until(2.4f, 0.02f);
    EXPECT_FALSE(bullet);
}

TEST(BulletRotation, EachFrameSpinsTheModelAndShortensTheTrailWhateverTheTimeScale) {
    LastSoldier level(false);
    level.shoot();
    bulletRotation& b = *bulletRotation::insctance;
    const float spin = b.bullet->transform().localEulerAngles().z;
    const float count = b.count;
    for (int i = 0; i < 4; ++i) level.engine.frame(0.02f);
    // Five degrees a frame although the clock runs at 0.02: the steps count frames, not scaled
    // time.
    EXPECT_NEAR(b.bullet->transform().localEulerAngles().z, spin + 20, 1e-3f);
    EXPECT_NEAR(b.count, count - 4 * 0.075f, 1e-5f);
    // The trail is set from count before count is lowered, so it lags by one frame: after four
    // frames count has lost 0.3 and the line's first point only 0.225.
    EXPECT_NEAR(b.getComponent<LineRenderer>()->positions[0].z, count - 3 * 0.075f, 1e-5f);
}

}  // namespace
}  // namespace hp
