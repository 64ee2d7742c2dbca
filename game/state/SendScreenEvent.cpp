/*
 * Passes ScreenName to Data_Brix on enabling; the name is read when SendEvent runs, after any
 * wait.
 */
#include "game/state/SendScreenEvent.h"

#include "game/state/Data_Brix.h"

namespace trailbus {

void SendScreenEvent::OnEnable() {
    if (isWait)
        Invoke("SendEvent", 2.0f, [this] { SendEvent(); });
    else
        SendEvent();
}

void SendScreenEvent::SendEvent() {
    Data_Brix::SendScreenName(ScreenName);
}

}  // namespace trailbus
