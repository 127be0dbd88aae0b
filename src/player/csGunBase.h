/*
 * Holds the settings and running state that a gun works on, all public and reflected so that they
 * can be set from data. The firing logic belongs to the derived gun, which calls reflectGunBase
 * from its own reflect function; that call registers the function group's methods first and then
 * these fields.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "player/csFunctionGroup.h"

namespace hp {

// The designer values and magazine state every turret gun carries.
class csGunBase : public csFunctionGroup {
public:
    DimissionState DimissionType = DimissionState::_3D;
    // An index into this list also selects the recoil entry and the case point, so the lists must
    // keep the same order.
    std::vector<Ref<Transform>> FirePoint;  // the muzzles; shots follow their forward axes
    bool isCatridge = false;
    std::vector<Ref<Transform>> CatridgeCasePoint;  // one per fire point
    Ref<GameObject> CatridgeCase;
    bool isMuzzle = false;
    Ref<GameObject> Muzzle;
    Ref<GameObject> RaycastHitEffect;
    Ref<GameObject> RaycastFireSound;
    // Limits the shot's ray but not csGun's aim marking, which reaches 1000; an enemy beyond this
    // length can be marked without being hit.
    float RaycastMaxLength = 0;
    float FireDelay = 0;  // seconds since the last shot
    // FireDelay has to exceed this, not just equal it.
    float MaxFireDelayTime = 0.5f;
    float ReloadDelay = 0;  // seconds of reload left; fires only below 0
    float MaxReloadDelayTime = 2;
    // Goes back to 0 when the reload begins, not when it ends.
    int BulletAmmo = 0;  // shots from the current magazine
    int MaxBulletAmmo = 30;
    std::vector<std::string> TargetTag;
    float RigidBodyHitForce = 0;
    float RigidBodyHitRadious = 0;
    BulletKind _BulletKind = BulletKind::Explosive;

protected:
    template <class T>
    static void reflectGunBase(Reflect<T>& r) {
        reflectGroup(r);
        r.field("DimissionType", &csGunBase::DimissionType)
            .field("FirePoint", &csGunBase::FirePoint)
            .field("isCatridge", &csGunBase::isCatridge)
            .field("CatridgeCasePoint", &csGunBase::CatridgeCasePoint)
            .field("CatridgeCase", &csGunBase::CatridgeCase)
            .field("isMuzzle", &csGunBase::isMuzzle)
            .field("Muzzle", &csGunBase::Muzzle)
            .field("RaycastHitEffect", &csGunBase::RaycastHitEffect)
            .field("RaycastFireSound", &csGunBase::RaycastFireSound)
            .field("RaycastMaxLength", &csGunBase::RaycastMaxLength)
            .field("FireDelay", &csGunBase::FireDelay)
            .field("MaxFireDelayTime", &csGunBase::MaxFireDelayTime)
            .field("ReloadDelay", &csGunBase::ReloadDelay)
            .field("MaxReloadDelayTime", &csGunBase::MaxReloadDelayTime)
            .field("BulletAmmo", &csGunBase::BulletAmmo)
            .field("MaxBulletAmmo", &csGunBase::MaxBulletAmmo)
            .field("TargetTag", &csGunBase::TargetTag)
            .field("RigidBodyHitForce", &csGunBase::RigidBodyHitForce)
            .field("RigidBodyHitRadious", &csGunBase::RigidBodyHitRadious)
            .field("_BulletKind", &csGunBase::_BulletKind);
    }
};

}  // namespace hp
