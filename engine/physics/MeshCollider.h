#pragma once

#include "engine/physics/Collider.h"

#include <cstdint>
#include <memory>
#include <vector>

class btTriangleMesh;

namespace engine {

// A triangle mesh: bridges, ramps, buildings. Moving bodies can only carry convex shapes, so a
// mesh on a RigidBody always collides as the convex hull of its vertices.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    std::vector<glm::vec3> vertices;  // object-local metres
    std::vector<uint32_t> triangles;  // three indices into vertices per triangle
    bool convex = false;              // collide as the convex hull of the vertices

protected:
    Shape BuildShape(const glm::vec3& scale, bool solidPartOfBody) override;

private:
    bool Validate() const;

    std::unique_ptr<btTriangleMesh> mesh_;  // the triangles the static shape reads
};

}  // namespace engine
