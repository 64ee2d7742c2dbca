#pragma once

#include "app/ScenarioOutcome.h"

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The analytics events a scenario checks: what the running analytics services logged since the
// last `events clear`.
class ScenarioEvents {
public:
    // Forgets the events kept for checks; the events file keeps them.
    static void Clear();
    // Nothing when the event was logged (by `service`, when given) and `logged` is true, or was not
    // logged and `logged` is false.
    static std::optional<Mismatch> Check(std::string_view event, const std::optional<std::string>& service,
                                         bool logged);
};

}  // namespace app
