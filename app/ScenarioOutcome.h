#pragma once

#include "app/ScenarioScript.h"
#include "engine/core/EscapedText.h"

#include <fmt/format.h>

#include <string>

namespace app {

// What an `expect` wanted and what the game showed instead.
struct Mismatch {
    std::string expected;
    std::string found;
};

// How a scenario ended. The message names the line and says what was expected and what was found,
// or what made the line impossible to carry out; each of its lines is printable (see
// EscapeUnprintable), whatever the script or the game put into it.
struct ScenarioOutcome {
    enum class Status { Passed, Failed, ScriptError, CheckedNothing };

    Status status = Status::Passed;
    std::string message;

    static ScenarioOutcome Failed(const ScenarioCommand& command, const Mismatch& mismatch) {
        return {Status::Failed, fmt::format("line {}: {}\n  expected: {}\n  found:    {}", command.line,
                                            engine::EscapeUnprintable(command.text),
                                            engine::EscapeUnprintable(mismatch.expected),
                                            engine::EscapeUnprintable(mismatch.found))};
    }
    static ScenarioOutcome Error(const ScenarioCommand& command, std::string_view error) {
        return {Status::ScriptError,
                fmt::format("line {}: {}\n  error: {}", command.line, engine::EscapeUnprintable(command.text),
                            engine::EscapeUnprintable(error))};
    }

    static ScenarioOutcome CheckedNothing() {
        return {Status::CheckedNothing, "ran to the end but checked nothing: the script has no expect line"};
    }

    // 0 when every expect held, 1 when one failed, 2 when the script could not be carried out, 3 when
    // it ran without checking anything.
    int ExitCode() const {
        switch (status) {
            case Status::Passed:
                return 0;
            case Status::Failed:
                return 1;
            case Status::ScriptError:
                return 2;
            case Status::CheckedNothing:
                break;
        }
        return 3;
    }
};

}  // namespace app
