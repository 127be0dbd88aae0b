/*
 * Runs the slow-motion bullet from its creation to its removal. On waking it publishes itself in a
 * static reference, through which the bullet camera reaches it, and then it spins and moves its
 * trail each frame. It ends in one of two ways: striking a living soldier kills him and removes
 * the bullet, or the camera's fly-by finishes and the bullet is removed after a delay. Both ways
 * restore normal time.
 */
#include "player/bulletRotation.h"

#include "level/EnemyBehavior.h"
#include "level/GamePlayScript.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/log.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/collision.h"
#include "platform/render/line_renderer.h"
#include "platform/time.h"
#include "player/HandleShooting.h"

namespace hp {

HP_COMPONENT(bulletRotation);

namespace {

constexpr float trailShrinkPerFrame = 0.075f;
constexpr float spinPerFrame = 5;
constexpr float bodyRemovalDelay = 4.5f;
constexpr float destroyDelay = 0.25f;
constexpr float leftoverLifetime = 2;
constexpr float standardFixedStep = 0.02f;

void normalTime() {
    // The scale is set first because the fixed step is computed from it: 1 * 0.02 gives 50 physics
    // ticks a second.
    Time::setTimeScale(1);
    Time::setFixedDeltaTime(Time::timeScale() * standardFixedStep);
}

}  // namespace

void bulletRotation::awake() {
    // The latest bullet to wake replaces any earlier one here.
    insctance = this;
    if (GameObject* model = gameObject()->child(0)) bullet = model;
    if (GameObject* camera = gameObject()->child(2)) MycameraPos = &camera->transform();
}

// Per frame, not per second: trail and spin keep their pace in slow motion.
void bulletRotation::update() {
    if (auto* trail = getComponent<LineRenderer>()) trail->setPosition(0, {0, 0, count});
    if (bullet) {
        glm::vec3 euler = bullet->transform().eulerAngles();
        euler.z += spinPerFrame;
        bullet->transform().setEulerAngles(euler);
    }
    // Nothing stops the count at zero: starting from 0, it stands at -3 after 40 frames.
    count -= trailShrinkPerFrame;
}

void bulletRotation::onCollisionEnter(const Collision& collision) {
    GameObject* body = collision.gameObject;
    if (!body || !body->compareTag("EnemyBody")) return;
    HandleShooting::isSlowMoTrue = false;
    auto* soldier = body->getComponent<EnemyBehavior>();
    if (!soldier || soldier->Health <= 0) return;  // a dead soldier only ends the hold
    killSoldier(*body);
    destroy(gameObject());
    // The bullet camera is a child and goes with the bullet, so its fly-by can no longer restore
    // the time; it has to happen here.
    DestSlowMotion();
    dest();
}

// The body must carry an EnemyBehavior, which the collision handler has checked.
void bulletRotation::killSoldier(GameObject& body) {
    auto* soldier = body.getComponent<EnemyBehavior>();
    if (soldier->healthCanvas)
        if (GameObject* display = soldier->healthCanvas->child(1))
            if (auto* flash = display->getComponent<Animator>()) flash->setTrigger("ShowHealth");
    // Zero health also makes the collision handler turn away a second contact, so one soldier
    // lowers the remaining count only once here.
    soldier->Health = 0;
    if (blood) instantiate(*blood, transform()->position(), glm::quat(1, 0, 0, 0));
    if (auto* animator = body.getComponent<Animator>()) animator->setTrigger("Dead");
    GamePlayScript::EnemiesRemainig -= 1;
    if (auto* owner = body.getComponentInParent<EnemyBehavior>())
        if (GameObject* first = owner->gameObject()->child(0)) first->setActive(false);
    // The delay leaves the body in place while the death animation plays.
    destroy(&body, bodyRemovalDelay);
    if (soldier->EnemyState == 2)
        if (auto* follower = body.getComponent<PathFollower>()) follower->stop();
}

void bulletRotation::DestSlowMotion() {
    // The string must stay equal to the name registered in reflect.
    invoke("dest", destroyDelay);
    normalTime();
}

void bulletRotation::dest() { destroy(gameObject()); }

// Called through the bullet camera when its fly-by is over.
void bulletRotation::AnimationFunction() {
    HandleShooting::EndSlowMobullet = true;
    if (MycameraPos) {
        if (auto* animator = MycameraPos->gameObject()->getComponent<Animator>()) animator->setEnabled(false);
        MycameraPos->gameObject()->setActive(false);
    }
    Debug::log("yup");
    normalTime();
    // The bullet outlives the fly-by by 2.25 seconds: 0.25 until Delay runs, then 2 more until the
    // removal.
    invoke("Delay", destroyDelay);
}

void bulletRotation::Delay() { destroy(gameObject(), leftoverLifetime); }

void bulletRotation::reflect(Reflect<bulletRotation>& r) {
    r.staticField("insctance", &bulletRotation::insctance)
        .field("bullet", &bulletRotation::bullet)
        .field("MycameraPos", &bulletRotation::MycameraPos)
        .field("count", &bulletRotation::count)
        .field("blood", &bulletRotation::blood)
        .method("DestSlowMotion", &bulletRotation::DestSlowMotion)
        .method("dest", &bulletRotation::dest)
        .method("AnimationFunction", &bulletRotation::AnimationFunction)
        .method("Delay", &bulletRotation::Delay);
}

}  // namespace hp
