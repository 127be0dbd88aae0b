/*
 * Steers the character's look direction, weapon holder and hand placement from the aim point held
 * in StatesManager. Each fixed step pins the weapon holder to the right shoulder, turns it toward
 * a trailing helper object while aiming, and works out the hand weights. The animator's IK pass
 * then applies the weights and targets left by the last fixed step, so the two callbacks
 * communicate only through member fields.
 */
#include "player/IkHandler.h"

#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/time.h"
#include "player/StatesManager.h"

namespace hp {

HP_COMPONENT(IkHandler);

namespace {

constexpr float lookWeightRate = 20;
constexpr float aimHelperRate = 5;
constexpr float frontHalfDegrees = 90;
constexpr const char* rightShoulderBone = "RightShoulder";
// While this curve reads 1 the hands are fully released to the animation; at 0 they are held on
// their targets.
constexpr const char* leftHandCurve = "LeftHandIKWeightOverride";

}  // namespace

void IkHandler::start() {
    aimHelper = &Engine::current().create("aimHelper")->transform();
    anim = getComponent<Animator>();
    states = getComponent<StatesManager>();
}

void IkHandler::fixedUpdate() {
    // The bone is looked up until it is found, and the holder follows from the next step on. A
    // shoulder that is already assigned is kept.
    if (!rightShoulder) {
        if (anim) rightShoulder = anim->getBoneTransform(rightShoulderBone);
    } else if (weaponHolder) {
        weaponHolder->setPosition(rightShoulder->position());
    }
    // Outside aiming, and during a reload, followAim is skipped, so lookWeight keeps its last
    // value.
    if (states && states->aiming && !states->reloading) followAim();
    const float curve = anim ? anim->getFloat(leftHandCurve) : 0;
    // A curve value of 0.25, for example, gives both hands a weight of 0.75.
    leftHandIKweight = 1 - curve;
    rightHandIKweight = 1 - curve;
}

// Aiming behind the player fades the look-at out instead of twisting the body round.
void IkHandler::followAim() {
    const glm::vec3 toHelper = aimHelper ? aimHelper->position() - transform()->position() : glm::vec3(0);
    // A helper 60 degrees off forward gives a target of 1, while one at 90 or more gives 0.
    targetWeight = angle(transform()->forward(), toHelper) < frontHalfDegrees ? 1.0f : 0.0f;
    lookWeight = easeToward(lookWeight, targetWeight, lookWeightRate, Time::deltaTime());
    HandleShoulderRotation();
}

void IkHandler::HandleShoulderRotation() {
    if (!aimHelper || !states) return;
    // The helper moves before anything is turned, so weapon and hand follow the eased point and
    // trail quick camera moves.
    aimHelper->setPosition(easeToward(aimHelper->position(), states->lookPosition, aimHelperRate, Time::deltaTime()));
    const glm::vec3 aimPoint = aimHelper->position();
    if (weaponHolder) weaponHolder->lookAt(aimPoint);
    // Turning the parent swings the hand target around it while the target keeps its own local
    // offset.
    if (rightHandIKTarget && rightHandIKTarget->parent()) rightHandIKTarget->parent()->lookAt(aimPoint);
}

void IkHandler::onAnimatorIK(int) {
    if (!anim) return;
    anim->setLookAtWeight(lookWeight, bodyWeight, headWeight, headWeight, clampWeight);
    // The override target wins; otherwise the look-at uses the raw aim point, not the trailing
    // helper.
    if (overRideLookTarget) anim->setLookAtPosition(overRideLookTarget->position());
    else if (states) anim->setLookAtPosition(states->lookPosition);
    const auto hand = [this](AvatarIKGoal goal, const Ref<Transform>& target, float weight) {
        // A missing target leaves that hand's goal untouched.
        if (!target) return;
        anim->setIKPositionWeight(goal, weight);
        anim->setIKRotationWeight(goal, weight);
        anim->setIKPosition(goal, target->position());
        anim->setIKRotation(goal, target->rotation());
    };
    hand(AvatarIKGoal::LeftHand, leftHandIKTarget, leftHandIKweight);
    hand(AvatarIKGoal::RightHand, rightHandIKTarget, rightHandIKweight);
}

void IkHandler::reflect(Reflect<IkHandler>& r) {
    r.field("lookWeight", &IkHandler::lookWeight)
        .field("bodyWeight", &IkHandler::bodyWeight)
        .field("headWeight", &IkHandler::headWeight)
        .field("clampWeight", &IkHandler::clampWeight)
        .field("targetWeight", &IkHandler::targetWeight)
        .field("weaponHolder", &IkHandler::weaponHolder)
        .field("rightShoulder", &IkHandler::rightShoulder)
        .field("overRideLookTarget", &IkHandler::overRideLookTarget)
        .field("rightHandIKTarget", &IkHandler::rightHandIKTarget)
        .field("leftHandIKTarget", &IkHandler::leftHandIKTarget)
        .field("rightHandIKweight", &IkHandler::rightHandIKweight)
        .field("leftHandIKweight", &IkHandler::leftHandIKweight)
        .field("aimHelper", &IkHandler::aimHelper)
        .field("anim", &IkHandler::anim)
        .field("states", &IkHandler::states)
        .method("HandleShoulderRotation", &IkHandler::HandleShoulderRotation);
}

}  // namespace hp
