#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "camera/Pivot.h"

namespace hp {

class CrosshairManager;

// Over-the-shoulder aim rig: the root turns for the look angle, the pivot
// for the tilt, driven by the first touch (or the mouse axes) and smoothed.
class FreeCameraLook : public Pivot {
public:
    static constexpr float LookDistance = 100;

    float moveSpeed = 5;
    float turnSpeed = 1.5f;
    float turnsmoothing = 0.1f;
    float tiltMax = 75;
    float tiltMin = 45;
    bool lockCursor = false;
    float limitXMax = 0;
    float limitXMin = 0;
    float crosshairOffsetWiggle = 0.2f;
    float sensitvity = 0;

    // The rig whose creation hook ran last.
    static inline Ref<FreeCameraLook> instance;
    static FreeCameraLook* GetInstance() { return instance.get(); }

    void WiggleCrosshairAndCamera(float kickback);

    static void reflect(Reflect<FreeCameraLook>& r);

protected:
    void awake() override;
    void start() override;
    void update() override;
    void Follow(float deltaTime) override;

private:
    float lookAngle = 0;
    float tiltAngle = 0;
    float smoothX = 0;
    float smoothY = 0;
    float smoothXvelocity = 0;
    float smoothYvelocity = 0;
    float offsetX = 0;
    float offsetY = 0;
    Ref<CrosshairManager> crosshairManager;
    std::optional<float> loggedSensitivity;

    void fadeOffsets(float dt);
    void logSensitivity();
    glm::vec2 readInput() const;
    void smoothInput(glm::vec2 input, float dt);
    void turn();
    void wiggleOnDrag(glm::vec2 input);
};

}  // namespace hp
