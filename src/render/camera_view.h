#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace hp {

class Camera;

// What a camera sees, as OpenGL matrices. The scene is left-handed with the
// camera looking along +z; the view matrix mirrors z into OpenGL's eye space.
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};

    glm::mat4 viewProjection() const { return projection * view; }

    static CameraView of(const Camera& camera, float aspect);
};

}  // namespace hp
