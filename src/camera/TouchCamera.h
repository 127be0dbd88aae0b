#pragma once
#include <array>
#include <optional>

#include <glm/vec2.hpp>

#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

class Camera;

// Touch navigation of an orthographic camera on the same object: one finger
// pans; two pan, turn the view about its axis and pinch-zoom. Adding or
// lifting a finger re-anchors without moving, so the view never jumps.
class TouchCamera : public Component {
public:
    void update() override;

private:
    std::array<std::optional<glm::vec2>, 2> oldTouchPositions;
    glm::vec2 oldTouchVector{0.0f};
    float oldTouchDistance = 0;

    void oneFinger(const Camera& camera, glm::vec2 touch0);
    void twoFingers(Camera& camera, glm::vec2 new0, glm::vec2 new1);
    void anchorTwo(glm::vec2 new0, glm::vec2 new1);
    void moveAlongOwnAxes(glm::vec2 delta);
};

}  // namespace hp
