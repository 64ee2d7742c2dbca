#pragma once

#include "definitions/PassengerDefinition.h"

namespace trailbus {

class JsonFields;

// Reads one entry of the passenger list.
class PassengerReader {
public:
    static PassengerDefinition Read(JsonFields& fields);
};

}  // namespace trailbus
