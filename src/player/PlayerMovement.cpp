/*
 * Turns the shared player state into physics once per fixed tick and eases the health bar once per
 * frame. The fixed tick copies the look point and the axes from StatesManager, projects the axes
 * onto the camera's directions, and hands the two resulting vectors first to the push and then to
 * the turn. Both steps also read members that the tick has just refreshed, so they depend on being
 * called from it. Friction and drag follow the same ground flag.
 */
#include "player/PlayerMovement.h"

#include "platform/game_math.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui/image.h"
#include "player/InputManager.h"
#include "player/StatesManager.h"

namespace hp {

HP_COMPONENT(PlayerMovement);

namespace {

constexpr float healthBarRate = 2;
constexpr float groundDrag = 4;
// No push is given in the air, so drag there would only eat the speed carried off the ground and
// slow the fall.
constexpr float airDrag = 0;

PhysicMaterial friction(float value) { return PhysicMaterial{value, value}; }

}  // namespace

void PlayerMovement::start() {
    ih = getComponent<InputManager>();
    rb = getComponent<Rigidbody>();
    states = getComponent<StatesManager>();
    col = getComponent<Collider>();
    zFriction = friction(0);
    mFriction = friction(1);
}

void PlayerMovement::update() { showHealth(); }

// The bar only ever falls toward the health; a rise of the health leaves it.
void PlayerMovement::showHealth() {
    if (!health) return;
    // The fill runs from 0 to 1: at 60 health the target is 0.6, so a bar at 0.8 eases down and
    // one at 0.5 stays.
    const float target = PlayerHealth / 100;
    const float fill = health->fillAmount;
    if (fill >= target) health->fillAmount = easeToward(fill, target, healthBarRate, Time::deltaTime());
}

void PlayerMovement::fixedUpdate() {
    if (!states || !rb) return;
    const glm::vec3 position = transform()->position();
    lookPosition = states->lookPosition;
    // Rebuilt each tick because HandleRotation zeroes its y while aiming.
    lookDirection = lookPosition - position;

    horizontal = states->horizontal;
    vertical = states->vertical;
    const bool onGround = states->onGround;

    // Full friction holds a standing player in place; with any input or in the air it drops to
    // zero so that contact does not fight the push.
    if (col) col->material = (horizontal == 0 && vertical == 0 && onGround) ? mFriction : zFriction;

    glm::vec3 v{0.0f};
    glm::vec3 h{0.0f};
    if (ih && ih->camTrans) {
        // Flattening shortens the vector when the camera is pitched, but HandleMovemetnt
        // normalizes the sum, so pitch does not weaken the push. Without a camera both vectors
        // stay zero and no force is added.
        v = flat(ih->camTrans->forward() * vertical);
        h = flat(ih->camTrans->right() * horizontal);
    }

    HandleMovemetnt(h, v, onGround);
    HandleRotation(h, v, false);

    rb->drag = onGround ? groundDrag : airDrag;
}

// Aiming wins over walking and reloading. With the default values the force is 280 when aiming,
// 420 when walking and 840 when running.
float PlayerMovement::speed() {
    float scale = runSpeed;
    if (states && states->aiming) scale = aimSpeed;
    else if (states && (states->walk || states->reloading)) scale = walkSpeed;
    return scale * speedMultiplier;
}

void PlayerMovement::HandleMovemetnt(glm::vec3 h, glm::vec3 v, bool onGround) {
    if (!onGround || !rb) return;
    const glm::vec3 move = v + h;
    if (glm::length(move) == 0) return;  // no direction to push along
    // Normalizing keeps diagonals from being faster, and it also means a half-pressed axis pushes
    // as hard as a full one.
    rb->addForce(glm::normalize(move) * speed(), ForceMode::force);
}

void PlayerMovement::HandleRotation(glm::vec3 h, glm::vec3 v, bool) {
    Transform& self = *transform();
    const float step = Time::deltaTime();
    if (states && states->aiming) {
        // Dropping the height keeps the body upright when the look point is above or below it.
        lookDirection.y = 0;
        const glm::quat from = rb ? rb->rotation() : self.rotation();
        // Covers a share of the remaining turn: with a step of 0.02 and a rotateSpeed of 10, a
        // fifth per tick.
        self.setRotation(slerp(from, lookRotation(lookDirection), step * rotateSpeed));
        return;
    }
    const glm::vec3 position = self.position();
    storeDirection = position + h + v;
    const glm::vec3 d = flat(storeDirection - position);
    // Without input the body keeps its last facing instead of turning toward a zero direction.
    if (horizontal == 0 && vertical == 0) return;
    if (angle(self.forward(), d) == 0) return;
    const glm::quat facing = lookRotation(d);
    if (angle(self.rotation(), facing) == 0) return;
    if (rb) rb->setRotation(slerp(self.rotation(), facing, step * turnSpeed));
}

void PlayerMovement::reflect(Reflect<PlayerMovement>& r) {
    r.field("PlayerHealth", &PlayerMovement::PlayerHealth)
        .field("health", &PlayerMovement::health)
        .field("runSpeed", &PlayerMovement::runSpeed)
        .field("walkSpeed", &PlayerMovement::walkSpeed)
        .field("aimSpeed", &PlayerMovement::aimSpeed)
        .field("speedMultiplier", &PlayerMovement::speedMultiplier)
        .field("rotateSpeed", &PlayerMovement::rotateSpeed)
        .field("turnSpeed", &PlayerMovement::turnSpeed)
        .field("ih", &PlayerMovement::ih)
        .field("states", &PlayerMovement::states)
        .field("rb", &PlayerMovement::rb)
        .field("col", &PlayerMovement::col)
        .field("zFriction", &PlayerMovement::zFriction)
        .field("mFriction", &PlayerMovement::mFriction)
        .field("lookPosition", &PlayerMovement::lookPosition)
        .field("lookDirection", &PlayerMovement::lookDirection)
        .field("storeDirection", &PlayerMovement::storeDirection)
        .field("horizontal", &PlayerMovement::horizontal)
        .field("vertical", &PlayerMovement::vertical)
        .method("speed", &PlayerMovement::speed)
        .method("HandleMovemetnt", &PlayerMovement::HandleMovemetnt)
        .method("HandleRotation", &PlayerMovement::HandleRotation);
}

}  // namespace hp
