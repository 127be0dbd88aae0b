/*
 * Moves a projectile each update and ends it by age or by contact. Age and 3D contact both go
 * through blast, which pushes tagged bodies if the bullet is explosive; 2D contact shows HitEffect
 * instead. TargetTag serves twice: it names what stops the bullet and what the blast pushes.
 */
#include "player/csGunBullet.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/physics/collision.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/sphere_collider.h"
#include "platform/time.h"

namespace hp {

HP_COMPONENT(csGunBullet);

namespace {
constexpr float hitEffectLife = 0.5f;
}

void csGunBullet::reflect(Reflect<csGunBullet>& r) {
    reflectGroup(r);
    r.field("Speed", &csGunBullet::Speed)
        .field("LifeTime", &csGunBullet::LifeTime)
        .field("_Time", &csGunBullet::_Time)
        .field("_BulletKind", &csGunBullet::_BulletKind)
        .field("TargetTag", &csGunBullet::TargetTag)
        .field("RigidBodyHitForce", &csGunBullet::RigidBodyHitForce)
        .field("RigidBodyHitRadious", &csGunBullet::RigidBodyHitRadious)
        .field("HitEffect", &csGunBullet::HitEffect);
}

void csGunBullet::update() {
    const float dt = Time::deltaTime();
    _Time += dt;
    // With LifeTime left at 0, the bullet expires on its first update of nonzero length.
    if (_Time > LifeTime) {
        blast();
        destroy(gameObject());
    }
    transform()->translate(transform()->forward() * Speed * dt);
}

void csGunBullet::onCollisionEnter(const Collision& collision) {
    // Striking something outside TargetTag does not remove the bullet, so its collider is switched
    // off to prevent further contacts.
    if (auto* sphere = getComponent<SphereCollider>()) sphere->setEnabled(false);
    blast();
    if (collision.gameObject && isTarget(*collision.gameObject)) destroy(gameObject());
}

void csGunBullet::onCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || !isTarget(*collision.gameObject)) return;
    destroy(gameObject());
    // The effect is an object of its own with its own timer, so it outlasts the bullet.
    if (HitEffect) destroy(instantiate(*HitEffect, transform()->position(), transform()->rotation()), hitEffectLife);
}

bool csGunBullet::isTarget(const GameObject& other) const {
    // An empty TargetTag matches nothing.
    return std::find(TargetTag.begin(), TargetTag.end(), other.tag) != TargetTag.end();
}

void csGunBullet::blast() {
    if (_BulletKind == BulletKind::Explosive)
        ApplyForce(TargetTag, RigidBodyHitForce, RigidBodyHitRadious, transform()->position());
}

}  // namespace hp
