#pragma once

#include "definitions/ContentError.h"
#include "definitions/GameContent.h"

#include <vector>

namespace trailbus {

// What reading a content folder gives: every level and bus, and the fault of each file that was
// rejected. A rejected file's part of the content is a plain stand-in, so the game can still start.
struct LoadedContent {
    GameContent content;
    std::vector<ContentError> faults;  // in the order the files are read
};

}  // namespace trailbus
