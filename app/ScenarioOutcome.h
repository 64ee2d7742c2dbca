#pragma once

#include "app/ScenarioScript.h"

#include <fmt/format.h>

#include <string>

namespace app {

// What an `expect` wanted and what the game showed instead.
struct Mismatch {
    std::string expected;
    std::string found;
};

// How a scenario ended. The message names the line and says what was expected and what was found,
// or what made the line impossible to carry out.
struct ScenarioOutcome {
    enum class Status { Passed, Failed, ScriptError };

    Status status = Status::Passed;
    std::string message;

    static ScenarioOutcome Failed(const ScenarioCommand& command, const Mismatch& mismatch) {
        return {Status::Failed, fmt::format("line {}: {}\n  expected: {}\n  found:    {}", command.line,
                                            command.text, mismatch.expected, mismatch.found)};
    }
    static ScenarioOutcome Error(const ScenarioCommand& command, std::string_view error) {
        return {Status::ScriptError,
                fmt::format("line {}: {}\n  error: {}", command.line, command.text, error)};
    }

    // 0 when every expect held, 1 when one failed, 2 when the script could not be carried out.
    int ExitCode() const { return status == Status::Passed ? 0 : status == Status::Failed ? 1 : 2; }
};

}  // namespace app
