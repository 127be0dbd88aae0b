/*
 * Narrows a Box2D ray cast to the nearest fixture whose layer is in the mask.
 */
#include "platform/physics/box2d/ray_callback_2d.h"

#include "platform/game_object.h"
#include "platform/physics/box2d/pose_2d.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/layer_mask.h"

namespace hp {

float RayCallback2D::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
    auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    if (!inLayerMask(collider->gameObject()->layer, layerMask_)) return -1;  // pass through it
    nearest_ = {toGlm(point), toGlm(normal), fraction, collider};
    // Clips the ray here, so a later report can only be nearer and may overwrite this one: after
    // 0.6, nothing at 0.8 arrives.
    return fraction;
}

}  // namespace hp
