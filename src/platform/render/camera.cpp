/*
 * Converts between world points, viewport or screen points and rays, and picks the main or topmost
 * camera. Enabling a camera enters it in the shared CameraRegistry and disabling removes it; both
 * static lookups search that list. World points go into camera space, onto a plane, then to 0..1
 * coordinates, and rays take the reverse path. Both directions scale by halfExtent(), so they stay
 * consistent with each other.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine.h"
#include "platform/render/camera_registry.h"
#include "platform/render/screen.h"

namespace hp {

HP_COMPONENT(Camera);

namespace {

constexpr float tiny = 1e-6f;

// A point on the camera's own plane would divide by zero; it maps far off instead.
float awayFromZero(float z) { return std::abs(z) < tiny ? std::copysign(tiny, z) : z; }

}  // namespace

Camera* Camera::main() {
    for (const Ref<Camera>& camera : Engine::current().service<CameraRegistry>().cameras())
        if (camera && camera->gameObject()->compareTag("MainCamera")) return camera.get();
    return nullptr;
}

// Starts from main() and replaces it only on a strictly greater depth, so the main camera wins a
// tie at the highest depth.
Camera* Camera::onTop() {
    Camera* top = main();
    for (const Ref<Camera>& camera : Engine::current().service<CameraRegistry>().cameras())
        if (camera && (!top || camera->depth > top->depth)) top = camera.get();
    return top;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// Half the view's size: on the plane at distance 1 in perspective, in world
// units when orthographic. Degenerate designer values are kept off the poles.
glm::vec2 Camera::halfExtent() const {
    // With a fieldOfView of 60 on a 1280 x 720 screen, the half height is tan(30°), about 0.577,
    // and the half width about 1.026.
    const float halfHeight = orthographic ? std::max(orthographicSize, tiny)
                                          : std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) / 2);
    return {halfHeight * aspect(), halfHeight};
}

glm::vec3 Camera::worldToViewportPoint(glm::vec3 world) const {
    const Transform& t = *transform();
    // The inverse rotation undoes the camera's orientation; the object's scale plays no part.
    const glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    const glm::vec2 onPlane = orthographic ? glm::vec2(local) : glm::vec2(local) / awayFromZero(local.z);
    // Maps -halfExtent..halfExtent to 0..1: with orthographicSize 5, a local y of 2.5 gives 0.75.
    // Points outside the view are not clamped.
    const glm::vec2 viewport = onPlane / halfExtent() * 0.5f + 0.5f;
    return {viewport, local.z};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
    const glm::vec3 viewport = worldToViewportPoint(world);
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Ray Camera::viewportPointToRay(glm::vec2 viewport) const {
    const glm::vec2 offset = (viewport * 2.0f - 1.0f) * halfExtent();
    glm::vec3 localOrigin{offset, nearClipPlane};
    glm::vec3 localDirection{0, 0, 1};
    if (!orthographic) {
        // Scaling the whole vector puts the origin at depth nearClipPlane, on the same line
        // through the camera as the direction.
        localOrigin = glm::vec3(offset, 1.0f) * nearClipPlane;
        localDirection = glm::normalize(glm::vec3(offset, 1.0f));
    }
    const Transform& t = *transform();
    return Ray{t.position() + t.rotation() * localOrigin, t.rotation() * localDirection};
}

Ray Camera::screenPointToRay(glm::vec2 screen) const {
    return viewportPointToRay(screen / glm::vec2(static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())));
}

void Camera::onEnable() { Engine::current().service<CameraRegistry>().add(this); }

void Camera::onDisable() {
    // Tolerates an absent registry, in which case there is no entry to remove.
    if (auto* registry = Engine::current().findService<CameraRegistry>()) registry->remove(this);
}

void Camera::reflect(Reflect<Camera>& r) {
    r.field("fieldOfView", &Camera::fieldOfView)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth);
}

}  // namespace hp
