/*
 * Animates the turret's barrels every frame in two independent parts, each behind its own switch.
 * The recoil part moves each barrel along one axis using two arrays that run parallel to the
 * barrel list and are sized at start. The spin part builds up or loses rotation speed depending on
 * the fire flag, a key and the gun's ammunition, and moves the main camera's field of view and the
 * vehicle shake along with it.
 */
#include "player/csBarrelFunction.h"

#include "camera/ShakeCameraForVehicle.h"
#include "platform/game_math.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "platform/time.h"
#include "player/csGunBase.h"

namespace hp {

HP_COMPONENT(csBarrelFunction);

namespace {
constexpr float zoomRate = 2;
constexpr float spinUp = 4;
constexpr float spinDown = 0.25f;
}  // namespace

void csBarrelFunction::reflect(Reflect<csBarrelFunction>& r) {
    r.staticField("isMiniGunShooting", &csBarrelFunction::isMiniGunShooting)
        .field("Barrel", &csBarrelFunction::Barrel)
        .field("isBarrelRecoil", &csBarrelFunction::isBarrelRecoil)
        .field("RecoilForce", &csBarrelFunction::RecoilForce)
        .field("PushedSpeed", &csBarrelFunction::PushedSpeed)
        .field("RecoilSpeed", &csBarrelFunction::RecoilSpeed)
        .field("BarrelRecoilAxis", &csBarrelFunction::BarrelRecoilAxis)
        .field("RecoilValue", &csBarrelFunction::RecoilValue)
        .field("ChangedBarrelPos", &csBarrelFunction::ChangedBarrelPos)
        .field("RecoilAxisX", &csBarrelFunction::RecoilAxisX)
        .field("RecoilAxisY", &csBarrelFunction::RecoilAxisY)
        .field("RecoilAxisZ", &csBarrelFunction::RecoilAxisZ)
        .field("isBarrelRotate", &csBarrelFunction::isBarrelRotate)
        .field("BarrelRotateSpeed", &csBarrelFunction::BarrelRotateSpeed)
        .field("MaxBarrelRotateSpeed", &csBarrelFunction::MaxBarrelRotateSpeed)
        .field("BarrelRotateAxis", &csBarrelFunction::BarrelRotateAxis)
        .field("BarrelRotateKeyCode", &csBarrelFunction::BarrelRotateKeyCode)
        .field("RotateAxisX", &csBarrelFunction::RotateAxisX)
        .field("RotateAxisY", &csBarrelFunction::RotateAxisY)
        .field("RotateAxisZ", &csBarrelFunction::RotateAxisZ)
        .field("FOV", &csBarrelFunction::FOV)
        .field("FOVNormal", &csBarrelFunction::FOVNormal)
        .method("Shoot", &csBarrelFunction::Shoot);
}

// The flag is static, so it is shared by all components of this type.
void csBarrelFunction::Shoot(bool shoot) { isMiniGunShooting = shoot; }

void csBarrelFunction::start() {
    RecoilValue.assign(Barrel.size(), 0);
    ChangedBarrelPos.assign(Barrel.size(), 0);
    // A static value outlives the component, so a button held when the last one ended must not
    // carry over.
    isMiniGunShooting = false;
    // Remembered before any zoom, as the view to return to when the spin stops.
    if (Camera* view = Camera::main()) FOVNormal = view->fieldOfView;
}

void csBarrelFunction::update() {
    const float dt = Time::deltaTime();
    if (isBarrelRecoil) recoil(dt);
    if (isBarrelRotate) spin(dt);
}

// Each shot raises the barrel's target; the barrel chases it, and the
// target eases home, so a barrel kicks back and returns.
void csBarrelFunction::recoil(float dt) {
    for (std::size_t i = 0; i < Barrel.size() && i < RecoilValue.size(); ++i) {
        Transform* barrel = Barrel[i].get();
        if (!barrel) continue;
        // If a shot set the target to 0.2 and the factor is 0.5, the offset goes from 0 to 0.1 in
        // this frame.
        ChangedBarrelPos[i] = lerp(ChangedBarrelPos[i], RecoilValue[i], PushedSpeed * dt);
        glm::vec3 local = barrel->localPosition();
        RecoilAxisX = local.x;
        RecoilAxisY = local.y;
        RecoilAxisZ = local.z;
        // The offset replaces the coordinate on the recoil axis rather than adding to it, so a
        // barrel at rest sits at 0 there. The other two coordinates are written back unchanged.
        recoilScratch() = -ChangedBarrelPos[i];
        barrel->setLocalPosition({RecoilAxisX, RecoilAxisY, RecoilAxisZ});
        RecoilValue[i] = lerp(RecoilValue[i], 0, RecoilSpeed * dt);
    }
}

void csBarrelFunction::spin(float dt) {
    if (spinning()) {
        zoomAndShake(FOV, true, dt);
        // The limit is tested before adding, so the speed can pass it by less than one step: at 60
        // frames a second it grows by about 4.02 a frame and settles near 32.1 for a limit of 30.
        if (BarrelRotateSpeed < MaxBarrelRotateSpeed) BarrelRotateSpeed += dt + spinUp;
    } else {
        zoomAndShake(FOVNormal, false, dt);
        // Slowing takes far longer than speeding up: about 0.27 a frame, or two seconds from full
        // speed. A last step below 0 is reset on the next frame.
        if (BarrelRotateSpeed > 0) BarrelRotateSpeed -= dt + spinDown;
        else BarrelRotateSpeed = 0;
    }
    // Only the chosen axis is overwritten; a non-zero value set on another axis keeps turning the
    // barrels every frame.
    rotateScratch() = BarrelRotateSpeed;
    for (const Ref<Transform>& barrel : Barrel)
        if (barrel) barrel->rotate({RotateAxisX, RotateAxisY, RotateAxisZ});
}

// The spin stops during a reload, when the magazine count is back at 0.
bool csBarrelFunction::spinning() const {
    // The key spins the barrels whatever the ammunition; the fire flag needs a gun on this object
    // with at least one round.
    if (Input::getKey(BarrelRotateKeyCode)) return true;
    const auto* gun = getComponent<csGunBase>();
    return isMiniGunShooting && gun && gun->BulletAmmo >= 1;
}

void csBarrelFunction::zoomAndShake(float fieldOfView, bool shake, float dt) {
    // Runs while idle too, so any other change to the main camera's view is drawn back to
    // FOVNormal. At 60 frames a second it closes a thirtieth of the gap each frame, from 60 toward
    // 30 first to 59.
    if (Camera* view = Camera::main()) view->fieldOfView = lerp(view->fieldOfView, fieldOfView, zoomRate * dt);
    if (auto* vehicleShake = gameObject()->getComponentInParent<ShakeCameraForVehicle>())
        vehicleShake->setEnabled(shake);
}

// Returns a reference, so the caller's assignment lands in the member for the chosen axis.
float& csBarrelFunction::recoilScratch() {
    switch (BarrelRecoilAxis) {
        case BarrelAxis::X: return RecoilAxisX;
        case BarrelAxis::Y: return RecoilAxisY;
        default: return RecoilAxisZ;
    }
}

float& csBarrelFunction::rotateScratch() {
    switch (BarrelRotateAxis) {
        case BarrelAxis::X: return RotateAxisX;
        case BarrelAxis::Y: return RotateAxisY;
        default: return RotateAxisZ;
    }
}

}  // namespace hp
