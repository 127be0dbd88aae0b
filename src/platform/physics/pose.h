#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace hp {

class Transform;

// A rigid placement (no scale): where a body or collider sits in some frame.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};

    bool operator==(const Pose&) const = default;

    // A transform's world pose, or that of a point in its local space.
    static Pose of(const Transform& t);
    static Pose of(const Transform& t, glm::vec3 localPoint);
    // The same in the frame of an ancestor (or itself), its scale applied.
    // Built from local values, so it stays exactly equal while they do.
    static Pose inFrameOf(const Transform& ancestor, const Transform& t, glm::vec3 localPoint);
    // This pose seen from `frame` (both in the same outer frame).
    Pose relativeTo(const Pose& frame) const;
};

}  // namespace hp
