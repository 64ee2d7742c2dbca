#pragma once

#include "engine/core/SceneEvent.h"
#include "engine/platform/WallClock.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

// What the device reports and the platform settings the game changes. The backend fills in the
// real values; the headless backend lets a test set each of them.
class Device {
public:
    explicit Device(Log& log) : log_(log) {}

    int systemMemorySize = 4096;  // MB
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalArea;
    int qualityLevel = 5;
    int targetFrameRate = 60;
    int vSyncCount = 1;
    bool screenNeverSleeps = false;
    std::filesystem::path persistentDataPath;
    // When false, OpenURL only records the address (tests, headless runs).
    bool opensUrls = false;
    WallClock clock;  // the player's calendar

    // Opens a web address in the browser, started directly without a shell so that no part of the
    // address is interpreted. Only http, https and market-style app store addresses are opened.
    // Returns at once: the opener runs on its own and is reaped off the main thread.
    void OpenURL(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    // A short on-screen message; the desktop backend draws the latest for a few seconds.
    void ShowToast(std::string_view text);
    const std::vector<std::string>& toasts() const { return toasts_; }

    // Asks the app to close; the desktop loop ends before its next frame, a headless run ignores it.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    Log& log_;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> toasts_;
    bool quitRequested_ = false;
};

}  // namespace engine
