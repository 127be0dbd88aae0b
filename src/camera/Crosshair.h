#pragma once
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "camera/CrosshairPart.h"
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// A HUD crosshair whose strokes ease between spreads (opening while the
// player drags) and that can spin about the screen axis for a while.
class Crosshair : public Component {
public:
    std::string CrosshairName;
    float defaultSpread = 15;
    float maxSpread = 50;
    float wiggleSpread = 50;
    float wiggleSpreadMaxTimer = 60;
    float currentSpread = 0;
    float spreadSpeed = 0.2f;
    float rotationSpeed = 0.5f;  // whole turns per second
    bool allowRotating = true;
    bool spreadWhileRotating = false;
    float rotationSpread = 0;
    bool allowSpread = true;
    std::vector<CrosshairPart> parts;

    void WiggleCrosshair();
    void ChangeCursorSpread(float value);
    void rotateCursor(float seconds);
    void ApplySpread();
    // Half-cosine ease: slow, fast, slow as t runs from 0 to 1.
    static float AccelDecelInterpolation(float start, float end, float t);

    void start() override;
    void update() override;

    static void reflect(Reflect<Crosshair>& r);

private:
    float targetSpread = 0;
    float spreadT = 0;
    glm::quat defaultRotation{1, 0, 0, 0};
    bool isSpreadWorking = true;
    float rotationTimer = 0;
    bool isRotating = false;
    bool wiggle = false;
    float wiggleTimer = 0;

    void easeTowards(float target);
    void stepSpread(float dt);
    void finishEase();
    void stepRotation(float dt);
};

}  // namespace hp
