#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"
#include "services/crosspromo/CrossPromoDescriptor.h"
#include "services/crosspromo/PromoCacheFiles.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class RunFlag;
}  // namespace engine

namespace trailbus {

// What the cross-promotion handlers share. Each shows the maker's other apps from a descriptor
// downloaded from `configFileUrl` and cached with the apps' icons in the data folder, so that it
// works offline after the first download:
//   start  - with a cache, show from it at once (the display step) and then check the server once
//            per run; without one, download first;
//   update - a downloaded descriptor replaces the cache only with a strictly higher version, and
//            then every icon is downloaded again;
//   display - make sure every icon is there, then show (the handler's own updateUI).
// Nothing downloaded is run: the descriptor is read as data, the icons are stored as files under
// the handler's own names and drawn as pictures.
class CrossPromoHandler : public engine::Component {
public:
    static constexpr size_t kMaxIconBytes = size_t{2} << 20;

    bool logOn = false;         // write the informational log lines
    std::string configFileUrl;  // the descriptor on the maker's server
    std::string storeAddress;   // the store's web address; an app's page is under "/store/apps/details?id="
    std::string packageId;      // this app's own store package id, which is never promoted

    void Start() override;

    void checkForUpdates();
    // Reads the settings file into the descriptor in use, which is empty when it does not parse.
    void loadConfig();
    // Nothing when the text is not a valid descriptor.
    static std::optional<CrossPromoDescriptor> parseResponse(std::string_view json);
    // Opens the store page of `id`, which must be a valid package id.
    virtual std::function<void()> getBtnAction(const std::string& id);

protected:
    CrossPromoHandler(std::string_view logPrefix, bool logsErrors);

    virtual PromoCacheFiles Files() const = 0;
    // The handler class's "checked the server this run" flag: one per class, not per object.
    virtual engine::RunFlag& UpdatesChecked() = 0;
    // The display step: shows the descriptor in use.
    virtual engine::Routine updateUI(bool forceReplace) = 0;
    // The start sequence; a handler that waits before it starts overrides this.
    virtual engine::Routine Begin();

    // Display step, first part: downloads every icon that is missing, or all of them when
    // `forceReplace`. An icon that fails is logged and left out; the others go on.
    engine::Routine EnsureIcons(bool forceReplace);
    // Display step, last part: the server is checked once per run after showing the cache.
    void CheckForUpdatesAfterShowing(bool forceReplace);
    // A position picked uniformly among the descriptor's apps.
    int PickApp();
    bool HasOtherApp() const;
    // Makes `button` open the store page of `id`, replacing the action this handler gave it before.
    void SetStoreAction(engine::Button& button, const std::string& id);
    // Hides the object if it is set.
    static void Hide(engine::GameObject* object);

    void Info(std::string_view text) const;
    void Error(std::string_view text) const;

    std::optional<CrossPromoDescriptor> _currentDesc;  // the descriptor in use

private:
    engine::Routine DownloadDescriptor();
    engine::Routine UpdateDescriptor(std::string text);
    engine::Routine DownloadIcon(std::string url, std::filesystem::path destination, bool forceReplace,
                                 bool& succeeded);
    std::optional<CrossPromoDescriptor> ReadCachedDescriptor() const;

    std::string logPrefix_;
    bool logsErrors_;
    engine::Ref<engine::Button> storeActionButton_;
    engine::SceneEvent<>::ListenerId storeAction_ = 0;
};

}  // namespace trailbus
