/*
 * Drives the shared life of a promotion, from cached descriptor to icons on screen. Start launches
 * Begin, which either loads the cache and runs updateUI or goes straight to checkForUpdates. A
 * download passes through DownloadDescriptor to UpdateDescriptor, which parses, compares, stores
 * and adopts it before calling updateUI again. The routines meet in _currentDesc, which is empty
 * until a descriptor has parsed, so code that dereferences it relies on its caller having checked.
 * Icons are tied to apps by position in the list, not by id.
 */
#include "services/crosspromo/CrossPromoHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunFlag.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/PartFile.h"
#include "engine/platform/Random.h"
#include "engine/platform/WebRequests.h"
#include "engine/ui/Button.h"
#include "services/crosspromo/DescriptorParser.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <system_error>
#include <utility>

namespace trailbus {

namespace {

// A web answer that a routine waits for. Shared with the request's callback, which may run after
// the handler is gone.
struct PendingAnswer {
    bool arrived = false;
    engine::WebResponse response;
};

// The response is stored before arrived is set, so a routine that sees the flag finds a complete
// answer.
engine::WebRequests::Callback Fill(const std::shared_ptr<PendingAnswer>& answer) {
    return [answer](const engine::WebResponse& response) {
        answer->response = response;
        answer->arrived = true;
    };
}

// Waits until the answer has arrived. The condition holds a plain pointer (the routine keeps the
// answer): GCC 12 destroys a capture with a destructor, such as a shared pointer, in a co_await
// expression twice.
auto WaitFor(const PendingAnswer& answer) {
    return engine::WaitUntil([pending = &answer] { return pending->arrived; });
}

// The error_code form does not throw on a file system error, and a file that is already missing
// counts as removed.
void RemoveFile(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

}  // namespace

CrossPromoHandler::CrossPromoHandler(std::string_view logPrefix, bool logsErrors)
    : logPrefix_(logPrefix), logsErrors_(logsErrors) {}

void CrossPromoHandler::Start() {
    if (world().device().persistentDataPath.empty()) {
        world().log().Warning(logPrefix_ +
                              "no data folder to keep the promoted apps in; the promotion stays off");
        return;
    }
    StartCoroutine(Begin());
}

engine::Routine CrossPromoHandler::Begin() {
    const PromoCacheFiles files = Files();
    if (files.ConfigFileExists()) {
        // Must come before updateUI, which shows whatever _currentDesc holds.
        loadConfig();
        StartCoroutine(updateUI(false));
        // The display step cannot reach its update check without a descriptor; a damaged cache
        // would otherwise keep the promotion off for good.
        if (!_currentDesc && !UpdatesChecked().IsSet(world())) checkForUpdates();
    } else {
        checkForUpdates();
    }
    Info(fmt::format("data path: {}", files.GetSettingsFilePath().string()));
    co_return;
}

void CrossPromoHandler::checkForUpdates() {
    // Set before the request goes out, so a download that fails still counts as this run's check.
    // The flag is not tested here: callers that want one check per run test it first, while Begin
    // without a cache downloads regardless.
    UpdatesChecked().Set(world());
    StartCoroutine(DownloadDescriptor());
}

void CrossPromoHandler::loadConfig() {
    _currentDesc = ReadCachedDescriptor();
}

std::optional<CrossPromoDescriptor> CrossPromoHandler::parseResponse(std::string_view json) {
    return DescriptorParser::Parse(json);
}

// The id is appended to the address without escaping, hence the check first. A refused id still
// yields a callable action that does nothing. The action holds the finished address and the world,
// not the handler, so it does not depend on the handler still existing.
std::function<void()> CrossPromoHandler::getBtnAction(const std::string& id) {
    if (!DescriptorParser::IsPackageId(id)) {
        world().log().Errorf(
            "{}'{}' is not a store package id (letters, digits, '_' and '.'); its button opens nothing. "
            "Fix the app's id in the scene.",
            logPrefix_, id);
        return [] {};
    }
    return [&world = world(), url = storeAddress + "/store/apps/details?id=" + id] {
        world.device().OpenURL(url);
    };
}

// Needs a descriptor in use, since it is dereferenced unchecked. Icons are fetched one after
// another, each waiting for the one before.
engine::Routine CrossPromoHandler::EnsureIcons(bool forceReplace) {
    // A copy: a newer descriptor may arrive while the icons download.
    const CrossPromoDescriptor descriptor = *_currentDesc;
    const PromoCacheFiles files = Files();
    std::error_code error;
    for (int i = 0; i < descriptor.AppsCount; ++i) {
        // If the existence test itself fails, it returns false and the icon is downloaded.
        if (!forceReplace && std::filesystem::exists(files.GetImagePath(i), error)) continue;
        bool succeeded = false;
        // DownloadIcon writes its result through a reference to succeeded, which stays alive
        // because this routine waits here for it to finish.
        co_await DownloadIcon(descriptor.Items[static_cast<size_t>(i)].IconUrl, files.GetImagePath(i),
                              forceReplace, succeeded);
        if (!succeeded) Error("Failded to load image");
    }
}

void CrossPromoHandler::CheckForUpdatesAfterShowing(bool forceReplace) {
    // A forced display comes from a fresh download, so it needs no new check. After a first
    // download forceReplace is false as well, but checkForUpdates has already set the flag, so no
    // second request follows.
    if (!forceReplace && !UpdatesChecked().IsSet(world())) checkForUpdates();
}

// The descriptor must be set and hold an app: a list with no entries still parses, and it has no
// position to pick.
int CrossPromoHandler::PickApp() {
    return world().random().Range(0, _currentDesc->AppsCount);
}

// False for an empty list as well as for one that holds nothing but this app, the two cases in
// which a search for another app could never succeed.
bool CrossPromoHandler::HasOtherApp() const {
    return std::any_of(_currentDesc->Items.begin(), _currentDesc->Items.end(),
                       [this](const AppItem& app) { return app.Id != packageId; });
}

void CrossPromoHandler::SetStoreAction(engine::Button& button, const std::string& id) {
    // Each pick replaces the last: a click opens the page of the app on show, and only that one.
    if (storeActionButton_) storeActionButton_->onClick.RemoveListener(storeAction_);
    // The listener id is kept together with its button, so the next call can remove the action
    // even when it is given a different button.
    storeAction_ = button.onClick.AddListener(getBtnAction(id), "OpenStorePage");
    storeActionButton_ = &button;
}

void CrossPromoHandler::Hide(engine::GameObject* object) {
    if (object) object->SetActive(false);
}

void CrossPromoHandler::Info(std::string_view text) const {
    if (logOn) world().log().Info(logPrefix_ + std::string(text));
}

void CrossPromoHandler::Error(std::string_view text) const {
    if (logsErrors_) world().log().Error(logPrefix_ + std::string(text));
}

engine::Routine CrossPromoHandler::DownloadDescriptor() {
    auto answer = std::make_shared<PendingAnswer>();
    // Passes the same size limit that Parse applies to the text.
    world().web().Get(configFileUrl, Fill(answer), DescriptorParser::kMaxBytes);
    co_await WaitFor(*answer);
    if (!answer->response.ok) {
        Error("WWW error: " + answer->response.error);
        co_return;
    }
    Info("Descriptor downloaded");
    co_await UpdateDescriptor(std::move(answer->response.body));
}

// Takes the text by value so that the routine owns it for as long as it runs. Each early return
// leaves _currentDesc as it was.
engine::Routine CrossPromoHandler::UpdateDescriptor(std::string text) {
    std::optional<CrossPromoDescriptor> downloaded = parseResponse(text);
    if (!downloaded) {
        Error("Json parse error");
        Error("Error parsing downloaded descriptor file");
        co_return;
    }
    const PromoCacheFiles files = Files();
    bool forceReplace = false;
    if (files.ConfigFileExists()) {
        // Without a readable cache the download replaces it, icons and all.
        if (_currentDesc) {
            // An equal version is refused too: with version 4 cached, only 5 or higher gets
            // through.
            if (_currentDesc->Version >= downloaded->Version) {
                Info("Downloaded version is not new.");
                co_return;
            }
            // Removes icons at positions the new list no longer has. Going from 5 apps to 3
            // deletes images 3 and 4, while 0 to 2 are fetched again by the forced display.
            for (int i = downloaded->AppsCount; i < _currentDesc->AppsCount; ++i)
                RemoveFile(files.GetImagePath(i));
        }
        // Icon files are named by position, so an existing file may show a different app from the
        // one now at that place.
        forceReplace = true;
    } else {
        Info("First time file load");
    }
    std::string error;
    // The text is stored as received, so a later start reads it back through the same parser and
    // checks.
    if (!engine::PartFile::WriteWhole(files.GetSettingsFilePath(), text, error)) {
        Error("Could not store the descriptor: " + error);
        co_return;
    }
    // Adopted only once stored, so the descriptor in use never gets ahead of the one on disk.
    _currentDesc = std::move(downloaded);
    co_await updateUI(forceReplace);
}

// Address and destination are taken by value, so they outlast the wait. On failure succeeded is
// left untouched, so the caller must set it to false beforehand.
engine::Routine CrossPromoHandler::DownloadIcon(std::string url, std::filesystem::path destination,
                                                bool forceReplace, bool& succeeded) {
    auto answer = std::make_shared<PendingAnswer>();
    world().web().Download(std::move(url), destination, Fill(answer), kMaxIconBytes);
    co_await WaitFor(*answer);
    if (!answer->response.ok) {
        Error("WWW error: " + answer->response.error);
        // The icon there belongs to the old list, maybe to another app: it must not stand in.
        if (forceReplace) RemoveFile(destination);
        co_return;
    }
    succeeded = true;
}

std::optional<CrossPromoDescriptor> CrossPromoHandler::ReadCachedDescriptor() const {
    std::ifstream in(Files().GetSettingsFilePath(), std::ios::binary);
    // One byte more than Parse accepts: a file of 262145 bytes or more fills the buffer and is
    // refused for its size, not parsed as a cut-off text. A file that cannot be opened gives no
    // bytes, and empty text does not parse.
    std::string text(DescriptorParser::kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return parseResponse(text);
}

}  // namespace trailbus
