#pragma once
#include "platform/component.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/render/camera.h"

namespace hp {

// Keeps a world-space object (a floating health bar) parallel to the screen.
// The main camera is looked up a little after the start, once the level has
// switched on its player rig.
class CameraFacingBillboard : public Component {
public:
    static constexpr float findCameraDelay = 1.05f;

    void start() override;
    void update() override;
    void lte();

    static void reflect(Reflect<CameraFacingBillboard>& r);

private:
    Ref<Camera> m_Camera;
    bool isOK = false;
};

}  // namespace hp
