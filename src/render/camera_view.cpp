/*
 * Builds the matrices and axes for drawing from a camera component and its object's transform.
 * Out-of-range camera settings are clamped first, so the projection can always be computed from
 * usable planes and angles.
 */
#include "render/camera_view.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/game_object.h"
#include "platform/render/camera.h"

namespace hp {
namespace {

glm::mat4 lookFrom(glm::vec3 position, glm::quat rotation) {
    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
    // The inverse of placing the camera: the world is first moved so that the camera is at the
    // origin, then turned back.
    const glm::mat4 worldToLocal = glm::mat4_cast(glm::inverse(rotation)) * glm::translate(glm::mat4(1.0f), -position);
    return mirror * worldToLocal;
}

CameraView make(glm::vec3 position, glm::quat rotation, glm::mat4 projection) {
    CameraView v;
    v.view = lookFrom(position, rotation);
    v.projection = projection;
    v.position = position;
    v.right = rotation * glm::vec3(1, 0, 0);
    v.up = rotation * glm::vec3(0, 1, 0);
    return v;
}

}  // namespace

CameraView CameraView::of(const Camera& camera, float aspect) {
    const float nearPlane = std::max(camera.nearClipPlane, 1e-3f);
    // Keeps the far plane beyond the near one, since equal planes would divide by zero in the
    // projection.
    const float farPlane = std::max(camera.farClipPlane, nearPlane * 2);
    glm::mat4 projection;
    if (camera.orthographic) {
        const float h = std::max(camera.orthographicSize, 1e-3f);
        // The orthographic size is half the visible height: size 5 at aspect 2 shows 20 by 10
        // units.
        projection = glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    } else {
        const float fov = std::clamp(camera.fieldOfView, 0.01f, 179.0f);
        projection = glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
    }
    const Transform& t = camera.gameObject()->transform();
    return make(t.position(), t.rotation(), projection);
}

}  // namespace hp
