#pragma once
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace hp {

// The part of the world a view shows: six planes facing inwards, taken from
// its view-projection matrix. Shapes wholly outside it are not drawn, so the
// renderer spends no vertex work on what is behind or beside the camera.
class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& viewProjection);

    // Whether any of the ball of `radius` round `centre` may be seen.
    bool reaches(glm::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_{};  // normal and offset, the normal of unit length
};

}  // namespace hp
