#pragma once
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

namespace hp {

// Bullet's sphere-box test, keeping one contact point: a sphere touches a
// box at a single point. Bullet's persistent manifold would keep the points
// a rolling sphere leaves behind, up to four, which disagree with each
// other and keep the solver from settling.
class SphereBoxContact final : public btSphereBoxCollisionAlgorithm {
public:
    using btSphereBoxCollisionAlgorithm::btSphereBoxCollisionAlgorithm;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;

    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };
};

}  // namespace hp
