#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// Marks an object as a part that rides on a trolley; it has no behaviour of its own.
class MakeTrolleyChild : public engine::Component {};

}  // namespace trailbus
