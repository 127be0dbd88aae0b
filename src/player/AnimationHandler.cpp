#include "player/AnimationHandler.h"

#include "level/GamePlayScript.h"
#include "level/Level_Selection.h"
#include "platform/animation/animator.h"
#include "platform/game_math.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/time.h"
#include "player/InputManager.h"

namespace hp {

HP_COMPONENT(AnimationHandler);

namespace {

constexpr int hidePointsPerLevel = 3;
constexpr float settleDelay = 1;

}  // namespace

void AnimationHandler::start() {
    anim = getComponent<Animator>();
    HidePoints.clear();
    const int levelNumber = Level_Selection::currentLevel;
    GameObject* level = hidePointsParent && levelNumber >= 1 ? hidePointsParent->child(levelNumber - 1) : nullptr;
    if (level) {
        level->setActive(true);
        for (int i = 0; i < hidePointsPerLevel; ++i)
            if (GameObject* point = level->child(i)) HidePoints.push_back(&point->transform());
    } else {
        Debug::log("no hide points for level " + std::to_string(Level_Selection::currentLevel));
    }
    isHiding = false;
    HidePointsCount = 1;
    invoke("Hiding", settleDelay);
}

void AnimationHandler::fixedUpdate() {
    if (isHiding) return;
    const auto target = static_cast<std::size_t>(HidePointsCount);
    if (target >= HidePoints.size() || !HidePoints[target]) return;
    Transform& self = *transform();
    const glm::vec3 toTarget = HidePoints[target]->position() - self.position();
    if (glm::length(toTarget) == 0) return;  // standing on it: no heading to take
    _direction = glm::normalize(toTarget);
    _lookRotation = lookRotation(_direction);
    self.setRotation(slerp(self.rotation(), _lookRotation, Time::deltaTime() * RotationSpeed));
}

void AnimationHandler::ButtonAssignment(std::string btnName) {
    if (btnName == "left" && HidePointsCount >= 1) {
        showHud(false);
        if (auto* input = getComponent<InputManager>()) input->aim(false);
        HidePointsCount -= 1;
        startMove();
    } else if (btnName == "right" && HidePointsCount <= 1) {
        showHud(false);
        HidePointsCount += 1;
        if (auto* input = getComponent<InputManager>()) input->aim(false);
        startMove();
    }
    Debug::log(std::to_string(HidePointsCount));
}

// Each move settles one second after it starts, whatever move came after it.
void AnimationHandler::startMove() {
    const auto target = static_cast<std::size_t>(HidePointsCount);
    if (target < HidePoints.size() && HidePoints[target] && arrivedAt.get() == HidePoints[target]->gameObject())
        arrivedAt.reset();
    isHiding = false;
    if (anim) {
        anim->setBool("isHiding", false);
        anim->setTrigger("StartRunning");
    }
    invoke("Hiding", settleDelay);
}

void AnimationHandler::Hiding() { isHiding = true; }

// Each of the body's colliders enters a hide point's volume on its own; the
// first one is the arrival, the others would roll the player once more. A
// run away from a hide point may cross its volume on the way out: that is
// no arrival either.
void AnimationHandler::onTriggerEnter(Collider& other) {
    GameObject* point = other.gameObject();
    if (!point->compareTag("HidePoint") || arrivedAt.get() == point) return;
    arrivedAt = point;
    showHud(true);
    isHiding = true;
    faceForwardUpright();
    if (anim) {
        anim->setTrigger("roll");
        anim->setBool("isHiding", true);
    }
}

// The levels put the enemies ahead along the world's forward axis: taking the
// rotation's x and y components as Euler degrees stands the body upright
// within a degree of that axis, so the cover pose faces the fight.
void AnimationHandler::faceForwardUpright() {
    const glm::quat q = transform()->rotation();
    transform()->setEulerAngles({q.x, q.y, 0});
}

void AnimationHandler::showHud(bool on) const {
    GamePlayScript* game = GamePlayScript::Instance();
    const int root = Level_Selection::currentMode - 1;
    if (!game || root < 0 || root >= static_cast<int>(game->HUD.size())) return;
    if (GameObject* hud = game->HUD[static_cast<std::size_t>(root)].get()) hud->setActive(on);
}

void AnimationHandler::reflect(Reflect<AnimationHandler>& r) {
    r.staticField("isHiding", &AnimationHandler::isHiding)
        .field("hidePointsParent", &AnimationHandler::hidePointsParent)
        .field("HidePoints", &AnimationHandler::HidePoints)
        .field("HidePointsCount", &AnimationHandler::HidePointsCount)
        .field("RotationSpeed", &AnimationHandler::RotationSpeed)
        .field("_direction", &AnimationHandler::_direction)
        .field("_lookRotation", &AnimationHandler::_lookRotation)
        .field("anim", &AnimationHandler::anim)
        .field("arrivedAt", &AnimationHandler::arrivedAt)
        .method("ButtonAssignment", &AnimationHandler::ButtonAssignment)
        .method("Hiding", &AnimationHandler::Hiding);
}

}  // namespace hp
