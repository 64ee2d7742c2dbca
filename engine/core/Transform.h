#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent. Local space: +X right,
// +Y up, +Z forward. World values are derived from the parent chain on every read.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& value);
    void SetLocalRotation(const glm::quat& value);
    void SetLocalScale(const glm::vec3& value);

    glm::vec3 position() const;
    glm::quat rotation() const;
    void SetPosition(const glm::vec3& value);
    void SetRotation(const glm::quat& value);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    // Euler angles in degrees (pitch about X, yaw about Y, roll about Z).
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    static glm::quat FromEuler(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Bumped on every change of this transform's own values; physics uses it to notice moves made
    // by game code. Moving an ancestor does not bump it.
    uint32_t version() const { return version_; }

private:
    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    uint32_t version_ = 0;
};

}  // namespace engine
