#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace trailbus {

class AdmobFullScreenAd;
class GoogleMobileAds;

// Loads, holds and shows one AdMob app-open advert; the whole path is switched by the ad manager's
// RemoteAdsOn. A plain object shared by the app-open launcher and the splash; main thread only but
// for its advert's notices, which it hands to the main thread.
class AppOpenAdManager : public std::enable_shared_from_this<AppOpenAdManager> {
public:
    // While false, an advert that finishes loading is shown at once; set after that first show and
    // by the splash once its bar passes 95 %.
    static bool isFirstShow;

    // The shared object, made on first use.
    static const std::shared_ptr<AppOpenAdManager>& Instance();
    // Drops the shared object and puts isFirstShow back; the launcher's end of a run.
    static void Reset();

    std::string ID_ANDROID;                // the AdMob app-open unit id, a setting of the build
    std::atomic<bool> isShowingAd{false};  // written by the advert's notices

    bool IsAdAvailable() const { return ad_ != nullptr; }
    // Replaces the held advert by a fresh load; the answer comes on a later frame.
    void LoadAOA();
    // Shows the held advert when the remote switch allows and none is on screen; loads one when
    // none is held. An advert that can no longer be shown stays held.
    void ShowAdIfAvailable();
    void DestroyAppOpenAd();

private:
    void RegisterNotices(AdmobFullScreenAd& ad);
    void RestoreViews();

    std::shared_ptr<AdmobFullScreenAd> ad_;
};

}  // namespace trailbus
