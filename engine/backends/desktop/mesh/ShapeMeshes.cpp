/*
 * Picks the geometry for a shape in a single switch. The plain solids are written by a MeshBuilder
 * into a local mesh, while the composed models are returned straight from ModelMeshes and leave
 * that mesh untouched. Nothing is cached, so every call builds its vertices again.
 */
#include "engine/backends/desktop/mesh/ShapeMeshes.h"

#include "engine/backends/desktop/mesh/MeshBuilder.h"
#include "engine/backends/desktop/mesh/ModelMeshes.h"

namespace engine {

MeshData ShapeMeshes::Build(MeshShape shape) {
    MeshData mesh;
    MeshBuilder builder(mesh);
    const glm::mat4 unit(1.0f);
    switch (shape) {
        case MeshShape::Box:
            builder.Box(unit);
            break;
        case MeshShape::Cylinder:
            builder.Frustum(unit, 16);
            break;
        case MeshShape::Sphere:
            builder.Sphere(unit, 8, 12);
            break;
        case MeshShape::Plane:
            builder.Plane(unit);
            break;
        case MeshShape::Cone:
            // The cylinder's sixteen sides again, with a last argument of 0 to bring the top to a
            // point.
            builder.Frustum(unit, 16, 0.0f);
            break;
        case MeshShape::Heightfield:
            break;
        case MeshShape::Bus:
            return ModelMeshes::Bus();
        case MeshShape::Wheel:
            return ModelMeshes::Wheel();
        case MeshShape::Person:
            return ModelMeshes::Person();
        case MeshShape::TrafficCone:
            return ModelMeshes::TrafficCone();
        case MeshShape::Gate:
            return ModelMeshes::Gate();
        case MeshShape::FuelPump:
            return ModelMeshes::FuelPump();
        case MeshShape::Tree:
            return ModelMeshes::Tree();
        case MeshShape::Rock:
            return ModelMeshes::Rock();
        case MeshShape::Arrow:
            return ModelMeshes::Arrow();
        case MeshShape::Coin:
            return ModelMeshes::Coin();
    }
    // Reached by the cases that break. A value outside the enum matches no case and also ends
    // here, with an empty mesh.
    return mesh;
}

}  // namespace engine
