/*
 * Converts vectors, rotations and poses between glm and Bullet component by component, leaving
 * axes and units alone.
 */
#pragma once

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline btVector3 ToBullet(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBullet(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
// glm's constructor takes w first, Bullet's takes it last; mixing them up compiles but gives
// another rotation.
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace engine
