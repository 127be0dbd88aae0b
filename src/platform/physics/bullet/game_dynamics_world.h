#pragma once
#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/pair_filter.h"
#include "platform/physics/bullet/trigger_dispatcher.h"

namespace hp {

// Bullet's parts, made before the world that uses them.
struct BulletParts {
    btDefaultCollisionConfiguration configuration;
    TriggerDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
};

// Bullet's world with the game's rules: friction per collider, and drag as
// v <- v / (1 + drag * step) once forces and contacts are solved, a sleep
// delay per body. No body sweeps its motion, so none gets predictive contacts;
// Bullet's own damping stays zero, so prediction skips it.
class GameDynamicsWorld final : private BulletParts, public btDiscreteDynamicsWorld {
public:
    GameDynamicsWorld();

    const TriggerDispatcher& triggerDispatcher() const { return dispatcher; }

protected:
    void solveConstraints(btContactSolverInfo& info) override;
    void integrateTransforms(btScalar step) override;
    void updateAabbs() override;
    void predictUnconstraintMotion(btScalar step) override;
    void createPredictiveContacts(btScalar step) override;
    void updateActivationState(btScalar step) override;

private:
    void applyFriction();
    void applyDrag(btScalar step);
    void paceRest(btScalar step);
};

}  // namespace hp
