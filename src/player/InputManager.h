#pragma once
#include <array>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/transform.h"

namespace hp {

class Animator;
class CrosshairManager;
class FreeCameraLook;
class ShakeCamera;
class Slider;
class StatesManager;

// The on-foot player's intent: the on-screen controls call aim, isShoot,
// ReloadWeapon and SwitchWeapon; each fixed tick turns the requests and the
// movement axes into the state record, the camera's field of view and the
// look point that the shots aim at.
class InputManager : public Component {
public:
    static constexpr float lookDistance = 20;
    static constexpr float lookRayLength = 100;
    static constexpr float fireFovRaise = 5;
    static constexpr float fovRate = 15;
    static constexpr float zoomRate = 15;
    static constexpr float shakeRate = 10;
    static constexpr float switchDelay = 0.5f;
    static constexpr int fullMagazine = 30;

    float horizontal = 0;
    float vertical = 0;
    float mouse1 = 0;  // fire request
    float mouse2 = 0;  // aim request
    float fire3 = 0;   // walk request
    float normalFov = 60;
    float aimFov = 40;
    float targetFov = 0;
    float curFov = 0;
    float cameraNormalz = -2;
    float cameraAimingZ = -0.86f;
    float targetZ = 0;
    float actualZ = 0;
    float curZ = 0;
    float shakeRecoil = 0.5f;
    float shakeMovement = 0.3f;
    float shakeMin = 0.1f;
    float targetShake = 0;
    float curShake = 0;
    int layerMask = ~0;
    Ref<FreeCameraLook> camProperties;
    Ref<Transform> camPivot;
    Ref<Transform> camTrans;
    Ref<CrosshairManager> crosshairManager;
    Ref<ShakeCamera> shakeCam;
    Ref<StatesManager> states;
    Ref<Slider> slider;
    std::array<Ref<GameObject>, 2> weapons;
    std::array<Ref<GameObject>, 2> weaponsToCarry;
    AudioClip sniperClip;

    void start() override;
    void fixedUpdate() override;

    void aim(bool isAim);
    void isShoot(bool isShooting);
    void ReloadWeapon();
    void SwitchWeapon();
    void RifleSwitch();
    void SniperSwitch();

    static void reflect(Reflect<InputManager>& r);

private:
    void refreshStates();
    void easeFieldOfView();
    void easeCameraDistance();
    void easeShake();
    void castLookRay();
    void applyCrosshair(int index);
    void enableMainCameraShake(bool on);
    void showZoomSlider(bool shown);
    void playReloadSound();
    Animator* animator() const;
};

}  // namespace hp
