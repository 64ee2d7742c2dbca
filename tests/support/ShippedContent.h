#pragma once

#include "definitions/ContentLoader.h"

#include <gtest/gtest.h>

#include <memory>

namespace trailbus::testing {

// The game's own content folder, read once per test binary; it must load without a fault.
inline const std::shared_ptr<const GameContent>& ShippedContent() {
    static const std::shared_ptr<const GameContent> content = [] {
        LoadedContent loaded = ContentLoader::Read(TRAILBUS_CONTENT_DIR);
        for (const ContentError& fault : loaded.faults) ADD_FAILURE() << fault.Message();
        return std::make_shared<const GameContent>(std::move(loaded.content));
    }();
    return content;
}

}  // namespace trailbus::testing
