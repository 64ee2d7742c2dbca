#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace trailbus {

enum class internetConnection { Connected = 0, NotConnected = 1 };

// Watches the device's network for the whole run while the advert switch ButtonChoice is 1: a
// connected device is tested every 10 s; an offline one gets a blocking panel whose retry button
// tests again at once. Kept across scene loads.
class checkInternet : public engine::Component {
public:
    engine::Ref<engine::GameObject> PanelToShow;  // the offline panel with the retry button
    internetConnection currentConnection = internetConnection::Connected;
    bool retryClicked = false;  // pressed, and no result reported yet
    bool Running = false;       // a test is waiting or the connected loop runs; Retry is ignored then
    float waitTime = 5.0f;      // real seconds before the next test

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    // Bound to the offline panel's retry button.
    void Retry();
    // The start-up report, 5 s after start.
    void FirstEvent();

private:
    engine::Routine Check();
    bool Reachable() const;
};

}  // namespace trailbus
