#pragma once

#include "definitions/ContentLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace trailbus::testing {

// The test content folder tests/content/NAME, assembled with the rest of the game's content by the
// build, read once per test binary; it must load without a fault. Tests that stand the bus on a
// level's bays and checkpoints read their levels from here, so that they keep them while the game's
// own levels change.
inline std::shared_ptr<const GameContent> TestContent(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const GameContent>> read;
    std::shared_ptr<const GameContent>& content = read[name];
    if (!content) {
        LoadedContent loaded = ContentLoader::Read(std::string(TRAILBUS_TEST_CONTENT_ROOT) + "/" + name);
        for (const ContentError& fault : loaded.faults) ADD_FAILURE() << fault.Message();
        content = std::make_shared<const GameContent>(std::move(loaded.content));
    }
    return content;
}

}  // namespace trailbus::testing
