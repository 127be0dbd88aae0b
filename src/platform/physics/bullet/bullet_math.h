/*
 * Converts vectors, rotations and poses between glm and Bullet; a pose carries no scale in either
 * direction.
 */
#pragma once
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/pose.h"

namespace hp {

inline btVector3 toBullet(glm::vec3 v) { return {v.x, v.y, v.z}; }
// Bullet's constructor takes w last and glm's takes it first, so the order changes each way.
inline btQuaternion toBullet(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBullet(const Pose& p) { return btTransform(toBullet(p.rotation), toBullet(p.position)); }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline Pose toPose(const btTransform& t) { return {toGlm(t.getOrigin()), toGlm(t.getRotation())}; }

}  // namespace hp
