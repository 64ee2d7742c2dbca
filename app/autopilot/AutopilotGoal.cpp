/*
 * Supplies a goal's name even after its object has gone.
 */
#include "app/autopilot/AutopilotGoal.h"

namespace app {

const std::string& AutopilotGoal::name() const {
    // Static, because the name is returned by reference.
    static const std::string gone = "(gone)";
    return object ? object->name : gone;
}

}  // namespace app
