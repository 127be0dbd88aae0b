/*
 * Turns transforms into rigid poses, either in world space, in an ancestor's frame or relative to
 * another pose.
 */
#include "platform/physics/pose.h"

#include "platform/transform.h"

namespace hp {

Pose Pose::of(const Transform& t) { return {t.position(), t.rotation()}; }

Pose Pose::of(const Transform& t, glm::vec3 localPoint) { return {t.transformPoint(localPoint), t.rotation()}; }

// Climbs from `t` to the ancestor, applying each local scale, rotation and offset in turn. If both
// are the same transform the loop is skipped and the point is only scaled.
Pose Pose::inFrameOf(const Transform& ancestor, const Transform& t, glm::vec3 localPoint) {
    Pose p{localPoint, glm::quat(1, 0, 0, 0)};
    for (const Transform* at = &t; at != &ancestor; at = at->parent()) {
        if (!at) return of(t, localPoint).relativeTo(of(ancestor));  // moved out from under it
        p.position = at->localPosition() + at->localRotation() * (at->localScale() * p.position);
        p.rotation = at->localRotation() * p.rotation;
    }
    return {ancestor.lossyScale() * p.position, glm::normalize(p.rotation)};
}

Pose Pose::relativeTo(const Pose& frame) const {
    const glm::quat toFrame = glm::inverse(frame.rotation);
    return {toFrame * (position - frame.position), glm::normalize(toFrame * rotation)};
}

}  // namespace hp
