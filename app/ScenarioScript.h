#pragma once

#include "app/ScriptTokens.h"

#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class ScenarioCommandKind {
    PrefsSet,
    PrefsDelete,
    PrefsClear,
    DeviceMemory,
    DeviceNetwork,
    SceneByIndex,
    SceneByName,
    Wait,
    Frames,
    Click,
    Slider,
    Hold,
    Press,
    PlaceAt,
    Place,
    AppPause,
    AppResume,
    TimeScale,
    ExpectActive,
    ExpectInactive,
    ExpectGone,
    ExpectText,
    ExpectPref,
    ExpectNoPref,
    ExpectEvent,
    ExpectNoEvent,
    ExpectTimescale,
    ExpectPosition,
    ExpectToast,
    ExpectFill,
    ExpectSound,
    ExpectFacing,
    ExpectPending,
    ExpectNoPending,
    ExpectClears,
    EventsClear,
    DumpPrefs,
    DumpTree,
    WebServe,
    AdsFill,
    AdsFail,
    AdsFinish,
    AdsClose,
    Remote,
    DriveTo,
    DriveToEnd,
    ClockSet,
    ClockAdvance,
    ReviewSucceed,
    ReviewFail,
};

// One line of a scenario, checked against its command's arguments when the script was parsed.
struct ScenarioCommand {
    ScenarioCommandKind kind;
    int line = 0;                   // 1-based
    std::string text;               // the line as written, without surrounding space
    std::string name;               // the command's words: "expect pref"
    std::vector<ScriptToken> args;  // one per placeholder, in order; a trailing optional one may be missing
};

// A whole scenario, parsed before anything runs so that a typo on the last line costs no run.
struct ScenarioScript {
    std::vector<ScenarioCommand> commands;
    std::vector<std::string> errors;  // "line N: ...", one per bad line

    // A leading UTF-8 byte-order mark is skipped. Every number is checked against the range its
    // placeholder takes, and a command this build cannot carry out is an error like a typo.
    static ScenarioScript Parse(std::string_view source);
    bool ok() const { return errors.empty(); }

};

}  // namespace app
