/*
 * Keeps a local position, rotation and scale, and derives world values by walking up the owner's
 * parents on each read, so nothing cached can go stale. World setters convert into the parent's
 * space and end in the local setters, which bump the version.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform : nullptr;
}

void Transform::SetLocalPosition(const glm::vec3& value) {
    localPosition_ = value;
    ++version_;
}

void Transform::SetLocalRotation(const glm::quat& value) {
    // Inputs are often products of other quaternions; normalizing keeps rounding drift from
    // building up into skew or scale.
    localRotation_ = glm::normalize(value);
    ++version_;
}

void Transform::SetLocalScale(const glm::vec3& value) {
    localScale_ = value;
    ++version_;
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetPosition(const glm::vec3& value) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const glm::quat& value) {
    const Transform* p = parent();
    SetLocalRotation(p ? glm::inverse(p->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Yaw comes back within ±90 degrees, so a yaw of 120 reads as 60 with pitch and roll turned by
// 180: the same rotation, other numbers.
glm::vec3 Transform::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    return glm::quat(glm::radians(degrees));
}

glm::mat4 Transform::LocalToWorld() const {
    // Applied right to left: scale, rotate, then translate, so an object's own scale never
    // stretches its offset from the parent.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    const Transform* p = parent();
    return p ? p->LocalToWorld() * local : local;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

// Undoes rotation only, so the length of the vector is kept whatever the scales are.
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 direction = target - position();
    // Within a millionth of a unit of the target there is no usable direction, and the rotation
    // stays as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    direction = glm::normalize(direction);
    glm::vec3 up = worldUp;
    // Within about 0.8 degrees of the up axis the sideways axis would collapse; looking straight
    // down with the default up takes +Z instead.
    if (std::abs(glm::dot(direction, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // quatLookAtLH points +Z at the direction, matching our forward axis.
    SetRotation(glm::quatLookAtLH(direction, up));
}

}  // namespace engine
