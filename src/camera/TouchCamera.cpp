/*
 * Moves and zooms an orthographic camera by the change between the last tick's touches and this
 * tick's. update picks a handler by the touch count, and both handlers end by storing the current
 * touches as the anchor for the next tick. How many of the two stored positions are filled tells a
 * handler whether the finger count has changed; if so, it only stores.
 */
#include "camera/TouchCamera.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/game_math.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "platform/transform.h"

namespace hp {

HP_COMPONENT(TouchCamera);

void TouchCamera::update() {
    Camera* camera = getComponent<Camera>();
    if (!camera) return;
    const int touches = Input::touchCount();
    if (touches == 0) {
        oldTouchPositions = {};
    } else if (touches == 1) {
        oneFinger(*camera, Input::getTouch(0).position);
    } else {
        twoFingers(*camera, Input::getTouch(0).position, Input::getTouch(1).position);
    }
}

void TouchCamera::oneFinger(const Camera& camera, glm::vec2 touch0) {
    if (oldTouchPositions[0] && !oldTouchPositions[1]) {
        // orthographicSize counts as half the view height, hence the factor 2: size 5 on 1000
        // pixels gives 0.01 world units per pixel.
        const float worldPerPixel = camera.orthographicSize / static_cast<float>(camera.pixelHeight()) * 2;
        // Old minus new moves the camera against the finger, so the scene follows it.
        moveAlongOwnAxes((*oldTouchPositions[0] - touch0) * worldPerPixel);
    }
    oldTouchPositions = {touch0, std::nullopt};
}

// Centre on the old midpoint, turn and zoom there, then put the old midpoint
// under the new one. Two fingers on one spot only re-anchor: they give no
// direction to turn by.
void TouchCamera::twoFingers(Camera& camera, glm::vec2 new0, glm::vec2 new1) {
    const glm::vec2 newVector = new0 - new1;
    const float newDistance = glm::length(newVector);
    if (!oldTouchPositions[1] || newDistance == 0 || oldTouchDistance == 0) return anchorTwo(new0, new1);

    const glm::vec2 screen(static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight()));
    // The sum of both fingers minus the screen size is twice the midpoint's offset from the
    // centre, so the factor 2 of oneFinger is already in it.
    moveAlongOwnAxes((*oldTouchPositions[0] + *oldTouchPositions[1] - screen) * camera.orthographicSize / screen.y);
    // The sign turns the camera against the fingers: from (1, 0) to (0, 1) gives -1, thus -90
    // degrees.
    const float cross = oldTouchVector.y * newVector.x - oldTouchVector.x * newVector.y;
    const float sine = cross / oldTouchDistance / newDistance;
    // Rounding can push the quotient just past 1, where asin would return NaN.
    const float degrees = glm::degrees(std::asin(clamp(sine, -1, 1)));
    transform()->setLocalRotation(transform()->localRotation() * angleAxis(degrees, {0, 0, 1}));
    // Fingers spreading from 100 to 200 pixels halve the size, which zooms in. The move below
    // needs this new size and the new rotation.
    camera.orthographicSize *= oldTouchDistance / newDistance;
    moveAlongOwnAxes(-(new0 + new1 - screen) * camera.orthographicSize / screen.y);
    anchorTwo(new0, new1);
}

void TouchCamera::anchorTwo(glm::vec2 new0, glm::vec2 new1) {
    oldTouchPositions = {new0, new1};
    oldTouchVector = new0 - new1;
    oldTouchDistance = glm::length(oldTouchVector);
}

void TouchCamera::moveAlongOwnAxes(glm::vec2 delta) {
    // The rotation carries the screen-aligned delta into world axes, so panning still follows the
    // finger after a turn.
    transform()->translate(transform()->rotation() * glm::vec3(delta, 0));
}

}  // namespace hp
