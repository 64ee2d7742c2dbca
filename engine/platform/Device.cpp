#include "engine/platform/Device.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>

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
    // xdg-open hands the address to the browser and exits; reap it so no zombie is left.
    int status = 0;
    waitpid(child, &status, 0);
}

void Device::ShowToast(std::string_view text) {
    toasts_.emplace_back(text);
    log_.Infof("Toast: {}", text);
}

}  // namespace engine
