/*
 * start() schedules one delayed camera lookup, and until it succeeds each update returns early.
 * After that, every frame copies the camera's orientation onto the object.
 */
#include "camera/CameraFacingBillboard.h"

#include "platform/game_object.h"
#include "platform/transform.h"

namespace hp {

HP_COMPONENT(CameraFacingBillboard);

void CameraFacingBillboard::reflect(Reflect<CameraFacingBillboard>& r) {
    r.method("lte", &CameraFacingBillboard::lte);
}

void CameraFacingBillboard::start() {
    isOK = false;
    invoke("lte", findCameraDelay);
}

// Without a main camera (or one without a Camera) the object never turns.
void CameraFacingBillboard::lte() {
    const GameObject* main = GameObject::findWithTag("MainCamera");
    m_Camera = main ? main->getComponent<Camera>() : nullptr;
    isOK = static_cast<bool>(m_Camera);
}

void CameraFacingBillboard::update() {
    if (!isOK || !m_Camera) return;
    const Transform* view = m_Camera->transform();
    // Looks along the camera's forward, not at the camera, so an object near the screen's edge
    // stays parallel to it.
    transform()->lookAt(transform()->position() + view->forward(), view->up());
}

}  // namespace hp
