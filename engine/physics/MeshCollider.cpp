/*
 * Builds a Bullet shape from a triangle mesh: a convex hull of the vertices when asked for or when
 * the collider is a solid part of a body, otherwise a static triangle mesh with a search tree.
 * Both paths bake the object's scale into the points and return a zero centre, as the points are
 * already relative to the object. A mesh that fails Validate gives an empty shape.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

namespace engine {
namespace {

// Bullet puts a hull's margin outside its points; a thin one keeps the hull close to the mesh.
constexpr float kHullMargin = 0.01f;

}  // namespace

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() = default;

Collider::Shape MeshCollider::BuildShape(const glm::vec3& scale, bool solidPartOfBody) {
    if (!Validate()) return {};
    if (convex || solidPartOfBody) {
        if (!convex) {
            world().log().Warningf(
                "MeshCollider on '{}' belongs to a RigidBody, so it collides as its convex hull; set convex",
                gameObject().name);
        }
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false skips the bounds update for each point; the single recalculation after the
        // loop does it for all.
        for (const glm::vec3& vertex : vertices) hull->addPoint(ToBullet(vertex * scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        return {std::move(hull), glm::vec3(0.0f)};
    }
    // The static shape reads these triangles without owning them, so they live in a member.
    // PhysicsWorld::Join frees the old shape before it calls BuildShape, so replacing them here
    // leaves no shape reading freed memory.
    mesh_ = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i < triangles.size(); i += 3) {
        mesh_->addTriangle(ToBullet(vertices[triangles[i]] * scale),
                           ToBullet(vertices[triangles[i + 1]] * scale),
                           ToBullet(vertices[triangles[i + 2]] * scale));
    }
    return {std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true), glm::vec3(0.0f)};
}

// Guards the loop in BuildShape, which reads three indices at a time without checks: 7 indices
// would make it read past the end. The hull path needs valid indices too, although it uses only
// the vertices.
bool MeshCollider::Validate() const {
    if (triangles.empty() || triangles.size() % 3 != 0) {
        world().log().Errorf("MeshCollider on '{}' has {} triangle indices; give it three per triangle",
                             gameObject().name, triangles.size());
        return false;
    }
    for (uint32_t index : triangles) {
        if (index >= vertices.size()) {
            world().log().Errorf("MeshCollider on '{}' uses vertex {} of {}; fix the mesh's triangles",
                                 gameObject().name, index, vertices.size());
            return false;
        }
    }
    return true;
}

}  // namespace engine
