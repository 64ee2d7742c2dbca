#pragma once

#include "engine/backends/desktop/mesh/MeshData.h"

namespace engine {

// The composed low-poly models of MeshShape, each built in the unit box x, z in -0.5..0.5 and
// y in 0..1 (standing on the origin) unless its MeshShape says it is centred. The parts meant to take
// the renderer's colour are tinted; glass, tyres, skin and markings keep their own colours.
class ModelMeshes {
public:
    static MeshData Bus();
    static MeshData Wheel();
    static MeshData Person();
    static MeshData TrafficCone();
    static MeshData Gate();
    static MeshData FuelPump();
    static MeshData Tree();
    static MeshData Rock();
    static MeshData Arrow();
    static MeshData Coin();
};

}  // namespace engine
