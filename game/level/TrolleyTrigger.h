#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// Marks an object as a trolley's trigger; it has no behaviour of its own.
class TrolleyTrigger : public engine::Component {};

}  // namespace trailbus
