#pragma once
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// Turns a displayed model about the vertical axis as the player drags.
class RotationMenu : public Component {
public:
    static constexpr float touchToAngle = -0.005f;  // radians per pixel of finger movement
    static constexpr float mouseScale = 0.0005f;

    float rotSpeed = 1;

    void update() override;
    void OnMouseDrag();

    static void reflect(Reflect<RotationMenu>& r);
};

}  // namespace hp
