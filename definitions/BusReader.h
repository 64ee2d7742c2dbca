#pragma once

#include "definitions/BusDefinition.h"

namespace trailbus {

class JsonFields;

// Reads one bus of the bus list.
class BusReader {
public:
    static BusDefinition Read(JsonFields& fields);

private:
    static engine::WheelDefinition ReadWheel(JsonFields& fields);
    static BusViewDefinition ReadView(JsonFields& fields);
    static GarageStats ReadStats(JsonFields& fields);
    static std::vector<BusPath> ReadPaths(JsonFields& fields, std::string_view key);
};

}  // namespace trailbus
