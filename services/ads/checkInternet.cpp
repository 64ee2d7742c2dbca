/*
 * Runs a chain of delayed reachability tests. A pass that finds the network hides the panel and
 * starts the next pass; one that finds none shows the panel and ends the chain until Retry starts
 * it again. currentConnection keeps the last known state, so the in-game events mark a change and
 * not every test.
 */
#include "services/ads/checkInternet.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "services/ads/AdsIds_Brix.h"
#include "services/telemetry/firebasecall.h"

namespace trailbus {

namespace {

void HubEvent(std::string_view name) {
    if (firebasecall::Instance) firebasecall::Instance->Event(name);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void checkInternet::Awake() {
    world().DontDestroyOnLoad(gameObject());
}

void checkInternet::Start() {
    if (AdsIds_Brix::ButtonChoice != 1) return;
    StartCoroutine(Check());
    Invoke("FirstEvent", 5.0f, [this] { FirstEvent(); });
}

void checkInternet::OnDisable() {
    CancelInvoke("FirstEvent");
}

bool checkInternet::Reachable() const {
    return world().device().internetReachability != engine::NetworkReachability::NotReachable;
}

void checkInternet::FirstEvent() {
    const bool reachable = Reachable();
    HubEvent(reachable ? "Internet_Connected_at_Start" : "Internet_NotConnected_at_Start");
    currentConnection = reachable ? internetConnection::Connected : internetConnection::NotConnected;
}

engine::Routine checkInternet::Check() {
    Running = true;
    co_await engine::WaitForSecondsRealtime(waitTime);
    if (Reachable()) {
        SetShown(PanelToShow, false);
        // The first test waits 5 s and a retry 0.1 s; one success puts the chain back on the 10 s
        // pace.
        waitTime = 10.0f;
        if (currentConnection == internetConnection::NotConnected) {
            currentConnection = internetConnection::Connected;
            if (retryClicked) {
                HubEvent("Internet_Connected_Retry");
                retryClicked = false;
            }
        }
        // Running stays true across this hand-over, so a Retry cannot start a second chain beside
        // this one.
        if (AdsIds_Brix::ButtonChoice == 1) StartCoroutine(Check());
        co_return;
    }
    SetShown(PanelToShow, AdsIds_Brix::ButtonChoice == 1);
    // No further pass is started from here, which is why Retry must be let through again.
    Running = false;
    if (currentConnection == internetConnection::Connected) {
        currentConnection = internetConnection::NotConnected;
        HubEvent("Internet_Not_Connected_InGame");
    }
    retryClicked = false;
}

void checkInternet::Retry() {
    if (Running) return;
    waitTime = 0.1f;
    retryClicked = true;
    if (AdsIds_Brix::ButtonChoice == 1)
        StartCoroutine(Check());
    else
        SetShown(PanelToShow, false);
}

}  // namespace trailbus
