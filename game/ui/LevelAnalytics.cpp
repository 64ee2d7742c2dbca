/*
 * Each sender takes a snapshot of the stored mode and level in a Row, then reports one outcome to
 * several services. The Firebase event name is chosen by mode, while the other services receive
 * texts or values built from the Row. A mode that is neither career, parking nor free returns
 * early and sends nothing. Completions and failures also go to Data_Brix; starts do not.
 */
#include "game/ui/LevelAnalytics.h"

#include "game/state/Data_Brix.h"
#include "game/state/PrefsManager.h"
#include "services/telemetry/AppmetricaAnalytics.h"
#include "services/telemetry/ByteBrewCustom.h"
#include "services/telemetry/GameAnalyticsEvents.h"
#include "services/telemetry/firebasecall.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace trailbus {

namespace {

using AnalyticsType = AppmetricaAnalytics::AnalyticsType;

// Drops the event when there is no Firebase instance.
void Firebase(const std::string& name) {
    if (firebasecall::Instance) firebasecall::Instance->Event(name);
}

// The mode and level the rows are about. The free mode reports level 0.
struct Row {
    // Initializers run in declaration order, so gameMode must stay above the fields derived from
    // it, and free above level.
    GameMode gameMode = PrefsManager::GetGameMode();
    std::string mode = gameMode.Literal();
    bool career = gameMode.IsCareer();
    bool parking = gameMode.IsParking();
    bool free = gameMode.IsFree();
    int level = free ? 0 : PrefsManager::GetCurrentLevel();

    // Mode literal "X" at level 3 gives "Mode X Level 3".
    std::string GameAnalyticsText() const { return fmt::format("Mode {} Level {}", mode, level); }
    // The list is a path from mode to status: "Mode_X", "Level_3", "Start". Free mode leaves out
    // the level element, giving two entries instead of three.
    std::vector<std::string> AppMetricaList(const char* status) const {
        if (free) return {"Mode_" + mode, status};
        return {"Mode_" + mode, fmt::format("Level_{0}", level), status};
    }
};

}  // namespace

void LevelAnalytics::SendStart() {
    const Row row;
    if (row.career || row.parking) {
        // Parking levels report their start under the career name too.
        Firebase(fmt::format("CareerMode_Level_{}_start", row.level));
    } else if (row.free) {
        // The case of the suffix is part of the event name: free mode ends in "_Start", the
        // levelled modes in "_start".
        Firebase("FreeMode_Start");
    } else {
        return;
    }
    GameAnalyticsEvents::NewProgressionEvent(GAProgressionStatus::Start, row.GameAnalyticsText());
    AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::GameData, row.AppMetricaList("Start"));
    ByteBrewCustom::ModeProgressionCustomEvent(row.mode, "Started", row.level);
}

void LevelAnalytics::SendComplete() {
    const Row row;
    if (row.career || row.parking) {
        // Completions and failures keep the two levelled modes apart: level 3 gives
        // "CareerMode_Level_3_Complete" or "ParkingMode_Level_3_Complete".
        Firebase(fmt::format("{}Mode_Level_{}_Complete", row.career ? "Career" : "Parking", row.level));
        GameAnalyticsEvents::NewProgressionEvent(GAProgressionStatus::Complete, row.GameAnalyticsText());
        AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::GameData, row.AppMetricaList("Complete"));
    } else if (row.free) {
        Firebase("FreeMode_Complete");
        AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::GameData, row.AppMetricaList("Complete"));
        GameAnalyticsEvents::NewProgressionEvent(GAProgressionStatus::Complete, row.GameAnalyticsText());
    } else {
        return;
    }
    // Shared by all three modes, and reached only when one of the branches above has matched.
    Data_Brix::SendCompleteEvent(row.mode, row.level);
    ByteBrewCustom::ModeProgressionCustomEvent(row.mode, "Complete", row.level);
}

// The reason goes to Data_Brix alone; the other services learn only that the level failed.
void LevelAnalytics::SendFail(const std::string& reasonOfFail) {
    const Row row;
    if (row.career || row.parking) {
        Firebase(fmt::format("{}Mode_Level_{}_Failed", row.career ? "Career" : "Parking", row.level));
    } else if (row.free) {
        Firebase("FreeMode_Failed");
    } else {
        return;
    }
    Data_Brix::SendFailEvent(row.mode, row.level, reasonOfFail);
    GameAnalyticsEvents::NewProgressionEvent(GAProgressionStatus::Fail, row.GameAnalyticsText());
    AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::GameData, row.AppMetricaList("Fail"));
    ByteBrewCustom::ModeProgressionCustomEvent(row.mode, "Fail", row.level);
}

}  // namespace trailbus
