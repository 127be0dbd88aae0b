#include "platform/physics/bullet/game_dynamics_world.h"

#include <algorithm>

#include "platform/physics/bullet/collider_lookup.h"
#include "platform/physics/bullet/physics_body.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace hp {
namespace {

float frictionOf(const btCollisionObject* object, int childIndex) {
    const Collider* c = colliderOf(object, childIndex);
    return c ? c->material.dynamicFriction : 0.0f;
}

}  // namespace

GameDynamicsWorld::GameDynamicsWorld() : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &configuration) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
}

void GameDynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    applyFriction();
    btDiscreteDynamicsWorld::solveConstraints(info);
}

void GameDynamicsWorld::integrateTransforms(btScalar step) {
    applyDrag(step);
    btDiscreteDynamicsWorld::integrateTransforms(step);
}

// Bullet refreshes the bounds of every awake object each step. Colliders
// without a body move only when code moves them, and refresh their bounds
// then; a body without solid parts meets nothing, so its bounds serve no one
// (its first part refreshes them); other bodies are refreshed as Bullet would.
void GameDynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (object->isActive() && btRigidBody::upcast(object) && !isHollowBody(*object)) updateSingleAabb(object);
    }
}

// Bullet predicts where every moving body goes, asleep or not; a sleeping
// body stays where it is, with its prediction from before.
void GameDynamicsWorld::predictUnconstraintMotion(btScalar step) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        body->predictIntegratedTransform(step, body->getInterpolationWorldTransform());
    }
}

// Bullet predicts every awake body's motion here only to compare it with a
// sweep threshold, which no body sets; what remains is the reset of each
// body's hit fraction that a sweep would shorten.
void GameDynamicsWorld::createPredictiveContacts(btScalar) {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
}

void GameDynamicsWorld::updateActivationState(btScalar step) {
    paceRest(step);
    btDiscreteDynamicsWorld::updateActivationState(step);
}

// Bullet puts a body to sleep after gDeactivationTime at rest, the same for
// all; a body's rest is counted faster or slower so that it sleeps after its
// own delay. Bullet adds the step itself, or starts again from zero when the
// body moves.
void GameDynamicsWorld::paceRest(btScalar step) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        const float delay = static_cast<PhysicsBody*>(body->getUserPointer())->rigidbody().sleepDelay;
        if (delay == gDeactivationTime) continue;
        if (!(delay > 0)) {
            body->setDeactivationTime(gDeactivationTime);
            continue;
        }
        body->setDeactivationTime(body->getDeactivationTime() + step * (gDeactivationTime / delay - 1));
    }
}

// Materials can change at any time, so every point takes them afresh.
void GameDynamicsWorld::applyFriction() {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            btManifoldPoint& point = m->getContactPoint(p);
            point.m_combinedFriction =
                0.5f * (frictionOf(m->getBody0(), point.m_index0) + frictionOf(m->getBody1(), point.m_index1));
        }
    }
}

void GameDynamicsWorld::applyDrag(btScalar step) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        const Rigidbody& r = static_cast<PhysicsBody*>(body->getUserPointer())->rigidbody();
        body->setLinearVelocity(body->getLinearVelocity() / (1 + std::max(r.drag, 0.0f) * step));
        body->setAngularVelocity(body->getAngularVelocity() / (1 + std::max(r.angularDrag, 0.0f) * step));
    }
}

}  // namespace hp
