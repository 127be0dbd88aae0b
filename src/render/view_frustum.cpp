#include "render/view_frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace hp {

// A point is seen where -w <= x, y, z <= w in clip space: each bound is the
// matrix's fourth row plus or minus one of the others.
ViewFrustum::ViewFrustum(const glm::mat4& viewProjection) {
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[static_cast<std::size_t>(2 * axis)] = rows[3] + rows[axis];
        planes_[static_cast<std::size_t>(2 * axis + 1)] = rows[3] - rows[axis];
    }
    for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool ViewFrustum::reaches(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : planes_)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

}  // namespace hp
