/*
 * Each update multiplies a fixed Euler step onto the right of the local rotation, so turns
 * accumulate about the axes as already turned.
 */
#include "game/ui/ObjRotation.h"

#include "engine/core/Transform.h"

namespace trailbus {

void ObjRotation::Update() {
    transform().SetLocalRotation(transform().localRotation() * engine::Transform::FromEuler(rotationSpeed));
}

}  // namespace trailbus
