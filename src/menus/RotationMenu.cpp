#include "menus/RotationMenu.h"

#include <glm/trigonometric.hpp>

#include "platform/input.h"
#include "platform/transform.h"

namespace hp {

HP_COMPONENT(RotationMenu);

void RotationMenu::reflect(Reflect<RotationMenu>& r) {
    r.field("rotSpeed", &RotationMenu::rotSpeed).method("OnMouseDrag", &RotationMenu::OnMouseDrag);
}

// Runs once a frame; a drag over the model adds nothing on top, so a finger
// turns it the same wherever it is on the screen.
void RotationMenu::update() { OnMouseDrag(); }

void RotationMenu::OnMouseDrag() {
    float x = Input::getAxis("Mouse X");
    if (Input::touchCount() > 0) x = Input::getTouch(0).deltaPosition.x;
    else x *= mouseScale;
    const float angle = x * touchToAngle;
    if (angle != 0) transform()->rotateAround(transform()->position(), {0, 1, 0}, glm::degrees(angle));
}

}  // namespace hp
