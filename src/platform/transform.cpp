/*
 * Turns local position, rotation and scale into world values and back. Reads go through world(),
 * which recomputes a stale cache from the parent's; world-space setters convert to local values
 * first and store those, which marks this transform and its descendants stale. Tree queries and
 * reparenting are handed to the owning GameObject.
 */
#include "platform/transform.h"

#include <algorithm>

#include <glm/gtx/quaternion.hpp>

#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/game_object.h"

namespace hp {

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::markWorldDirty() {
    // Already dirty means the whole subtree is dirty too, so repeated writes between reads stop
    // here instead of walking the children again.
    if (worldDirty_) return;
    worldDirty_ = true;
    ++worldVersion_;
    if (const GameObject* self = gameObject())
        for (const auto& child : self->children_) child->transform_.markWorldDirty();
}

const Transform::World& Transform::world() const {
    if (!worldDirty_) return world_;
    // The parent is brought up to date first, so a clean transform never sits below a dirty one,
    // which markWorldDirty relies on. With an unrotated parent at x = 10 and scale 2, a local x of
    // 1 gives 10 + 2 * 1 = 12.
    if (const Transform* p = parent()) {
        const World& up = p->world();
        world_ = {up.position + up.rotation * (up.scale * localPosition_), glm::normalize(up.rotation * localRotation_),
                  up.scale * localScale_};
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    worldDirty_ = false;
    return world_;
}

glm::vec3 Transform::position() const { return world().position; }
glm::quat Transform::rotation() const { return world().rotation; }
glm::vec3 Transform::lossyScale() const { return world().scale; }

void Transform::setPosition(glm::vec3 p) {
    const Transform* up = parent();
    setLocalPosition(up ? up->inverseTransformPoint(p) : p);
}

void Transform::setRotation(glm::quat q) {
    const Transform* up = parent();
    // World rotation is parent * local, so multiplying by the parent's inverse on the left leaves
    // the local part.
    setLocalRotation(up ? glm::inverse(up->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(eulerToQuat(degrees)); }
void Transform::setLocalEulerAngles(glm::vec3 degrees) { assignLocal(localRotation_, eulerToQuat(degrees)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    return position() + rotation() * (lossyScale() * local);
}

// Undoes transformPoint in reverse order: offset, then rotation, then scale. An axis with zero
// scale cannot be undone and answers 0 rather than infinity or NaN.
glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    const glm::vec3 s = lossyScale();
    const glm::vec3 unrotated = glm::inverse(rotation()) * (world - position());
    auto safeDivide = [](float v, float d) { return d == 0.0f ? 0.0f : v / d; };
    return {safeDivide(unrotated.x, s.x), safeDivide(unrotated.y, s.y), safeDivide(unrotated.z, s.z)};
}

glm::vec3 Transform::transformDirection(glm::vec3 local) const { return rotation() * local; }
glm::vec3 Transform::inverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }

// Multiplying on the right applies the turn in the object's own frame; on the left it would turn
// about the parent's axes.
void Transform::rotate(glm::vec3 eulerDegrees) { setLocalRotation(localRotation_ * eulerToQuat(eulerDegrees)); }

// Swings the position around the point, then turns the object by the same amount, so it keeps the
// same side towards the point.
void Transform::rotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    const glm::quat turn = angleAxis(degrees, glm::normalize(axis));
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    const glm::vec3 direction = target - position();
    // A target practically at the object's own position gives no direction, so the rotation is
    // left as it is.
    if (glm::length(direction) < 1e-6f) return;
    setRotation(lookRotation(direction, worldUp));
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    gameObject()->setParent(newParent ? newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return gameObject()->childCount(); }

Transform* Transform::child(int index) const {
    GameObject* c = gameObject()->child(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::root() const { return &gameObject()->root()->transform(); }

Transform* Transform::find(std::string_view childName) const {
    GameObject* c = gameObject()->findChild(childName);
    return c ? &c->transform() : nullptr;
}

// Does nothing for an object without a parent. Otherwise the other siblings keep their relative
// order: moving B in A, B, C, D gives A, C, D, B.
void Transform::setAsLastSibling() {
    GameObject* self = gameObject();
    GameObject* p = self->parent();
    if (!p) return;
    auto& siblings = p->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == self; });
    std::rotate(it, it + 1, siblings.end());
    // The child order was edited directly, so the engine has to be told that the tree order is no
    // longer what it was.
    Engine::current().treeOrderChanged();
}

// Answers 0 for an object without a parent, the same as for a first child.
int Transform::siblingIndex() const {
    GameObject* self = gameObject();
    GameObject* p = self->parent();
    if (!p) return 0;
    for (int i = 0; i < p->childCount(); ++i)
        if (p->child(i) == self) return i;
    return 0;
}

}  // namespace hp
