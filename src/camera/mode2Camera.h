#pragma once
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// Hands the view from the mode-2 opening camera animation over to the aim
// rig: the rig and the mode-2 HUD wait until the animation calls cameraAnim.
class mode2Camera : public Component {
public:
    void start() override;
    void cameraAnim();

    static void reflect(Reflect<mode2Camera>& r);

private:
    static void showMode2Hud(bool show);
};

}  // namespace hp
