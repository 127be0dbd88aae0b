#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

class csGunBase;

// The turret's barrels: the fire button's flag, spin while firing (with the
// camera's zoom and the vehicle shake), and recoil per shot.
class csBarrelFunction : public Component {
public:
    enum class BarrelAxis { X = 0, Y = 1, Z = 2 };

    static inline bool isMiniGunShooting = false;  // the HUD fire button is held

    std::vector<Ref<Transform>> Barrel;  // one per fire point
    bool isBarrelRecoil = false;
    float RecoilForce = 0;
    float PushedSpeed = 0;
    float RecoilSpeed = 0;
    BarrelAxis BarrelRecoilAxis = BarrelAxis::Z;
    std::vector<float> RecoilValue;       // recoil target per barrel
    std::vector<float> ChangedBarrelPos;  // current recoil offset per barrel
    float RecoilAxisX = 0;
    float RecoilAxisY = 0;
    float RecoilAxisZ = 0;
    bool isBarrelRotate = false;
    float BarrelRotateSpeed = 0;  // degrees per frame
    float MaxBarrelRotateSpeed = 30;
    BarrelAxis BarrelRotateAxis = BarrelAxis::Z;
    int BarrelRotateKeyCode = 97;
    float RotateAxisX = 0;
    float RotateAxisY = 0;
    float RotateAxisZ = 0;
    float FOV = 0;
    float FOVNormal = 0;

    void Shoot(bool shoot);

    void start() override;
    void update() override;

    static void reflect(Reflect<csBarrelFunction>& r);

private:
    void recoil(float dt);
    void spin(float dt);
    bool spinning() const;
    void zoomAndShake(float fieldOfView, bool shake, float dt);
    float& recoilScratch();
    float& rotateScratch();
};

template <>
struct EnumNames<csBarrelFunction::BarrelAxis> {
    static constexpr std::pair<std::string_view, csBarrelFunction::BarrelAxis> list[] = {
        {"X", csBarrelFunction::BarrelAxis::X}, {"Y", csBarrelFunction::BarrelAxis::Y},
        {"Z", csBarrelFunction::BarrelAxis::Z}};
};

}  // namespace hp
