#pragma once
#include <box2d/box2d.h>

#include "platform/physics/raycast_hit_2d.h"

namespace hp {

// Keeps the nearest fixture in the layer mask along a ray.
class RayCallback2D final : public b2RayCastCallback {
public:
    explicit RayCallback2D(int layerMask) : layerMask_(layerMask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    // The hit with its distance still as a fraction of the ray.
    const RaycastHit2D& nearest() const { return nearest_; }

private:
    int layerMask_;
    RaycastHit2D nearest_;
};

}  // namespace hp
