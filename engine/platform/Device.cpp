#include "engine/platform/Device.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <thread>

extern char** environ;

namespace engine {

namespace {
bool HasOpenableScheme(std::string_view url) {
    constexpr std::array<std::string_view, 3> schemes = {"http://", "https://", "market://"};
    for (std::string_view scheme : schemes) {
        if (url.substr(0, scheme.size()) == scheme) return true;
    }
    return false;
}
}  // namespace

void Device::OpenURL(std::string_view url) {
    if (!HasOpenableScheme(url)) {
        log_.Errorf("Not opening '{}': only http, https and market addresses are opened", url);
        return;
    }
    openedUrls_.emplace_back(url);
    if (!opensUrls) return;
    std::string address(url);
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log_.Errorf("Could not open '{}': xdg-open is not available", url);
        return;
    }
    // xdg-open can take seconds, or wait for the browser it starts; the frame must not wait with it.
    // A thread of its own reaps it when it exits, so no zombie is left behind.
    std::thread([child] {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

void Device::ShowToast(std::string_view text) {
    toasts_.emplace_back(text);
    log_.Infof("Toast: {}", text);
}

}  // namespace engine
