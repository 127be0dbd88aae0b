#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/render/ray.h"

namespace hp {

// A view into the scene; the window front-end draws what each enabled camera
// sees. It looks along its object's forward axis: x right, y up, z forward,
// left-handed. Screen points are pixels from the bottom-left corner, viewport
// points run 0..1 across the view.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, in degrees
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height, in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // cameras draw in increasing depth

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // The camera drawn last, whose picture covers the others: the highest
    // depth among enabled cameras on active objects; the main camera among
    // equals. Null when there is none.
    static Camera* onTop();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // z is the distance in front of the camera along its forward axis.
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    glm::vec3 worldToViewportPoint(glm::vec3 world) const;
    // The rays start on the near plane.
    Ray screenPointToRay(glm::vec2 screen) const;
    Ray viewportPointToRay(glm::vec2 viewport) const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflect<Camera>& r);

private:
    glm::vec2 halfExtent() const;
};

}  // namespace hp
