#pragma once
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/physics/collision_listener_2d.h"
#include "player/csFunctionGroup.h"

namespace hp {

// A straight-flying projectile (the gun's tracer): flies along its forward
// axis, pushes what is around when an explosive one ends, and goes when it
// strikes one of its targets or outlives its time.
class csGunBullet : public csFunctionGroup, public CollisionListener2D {
public:
    float Speed = 0;
    float LifeTime = 0;  // seconds
    float _Time = 0;     // age
    BulletKind _BulletKind = BulletKind::Normal;
    std::vector<std::string> TargetTag;
    float RigidBodyHitForce = 100;
    float RigidBodyHitRadious = 100;
    Ref<GameObject> HitEffect;  // shown where a 2D target is struck

    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionEnter2D(const Collision2D& collision) override;

    static void reflect(Reflect<csGunBullet>& r);

private:
    bool isTarget(const GameObject& other) const;
    void blast();
};

}  // namespace hp
