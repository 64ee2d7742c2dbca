/*
 * Feeds DriveAxes pairs of DriveIntent, keys first and pad second, and reads the outcome back from
 * Input. The fixture keeps one DriveAxes and one Input for a whole test, so what an earlier Apply
 * left behind still counts in the next. Releases and button edges depend on that.
 */
#include "engine/backends/desktop/input/DriveAxes.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

struct DesktopDriveAxes : ::testing::Test {
    Input input;
    DriveAxes axes;
    DriveIntent idle;
};

TEST_F(DesktopDriveAxes, KeysWriteThePedalAndSteeringAxesAndLettingGoZeroesThem) {
    DriveIntent keys;
    keys.throttle = 1.0f;
    keys.steer = -1.0f;
    axes.Apply(input, keys, idle);
    EXPECT_EQ(input.GetAxis(kAxisThrottle), 1.0f);
    EXPECT_EQ(input.GetAxis(kAxisVertical), 1.0f);
    EXPECT_EQ(input.GetAxis(kAxisSteer), -1.0f);
    EXPECT_EQ(input.GetAxis(kAxisHorizontal), -1.0f);

    keys = DriveIntent{};
    keys.brake = 1.0f;
    // The throttle is released now, yet its axis must fall from 1 to 0, so letting go needs a
    // write too.
    axes.Apply(input, keys, idle);
    EXPECT_EQ(input.GetAxis(kAxisThrottle), 0.0f);
    EXPECT_EQ(input.GetAxis(kAxisBrake), 1.0f);
    EXPECT_EQ(input.GetAxis(kAxisVertical), -1.0f);
    EXPECT_EQ(input.GetAxis(kAxisSteer), 0.0f);
}

TEST_F(DesktopDriveAxes, TheDevicePushingHarderWins) {
    DriveIntent keys;
    keys.steer = 0.0f;
    DriveIntent pad;
    pad.steer = 0.4f;
    pad.throttle = 0.6f;
    keys.throttle = 1.0f;
    // Each axis is settled by itself: the pad's 0.4 beats 0 for steering, the keys' 1.0 beats 0.6
    // for throttle.
    axes.Apply(input, keys, pad);
    EXPECT_FLOAT_EQ(input.GetAxis(kAxisSteer), 0.4f);
    EXPECT_FLOAT_EQ(input.GetAxis(kAxisThrottle), 1.0f);
}

TEST_F(DesktopDriveAxes, AxesTheOnScreenControlsSetAreLeftAloneWhileKeysAndSticksRest) {
    axes.Apply(input, idle, idle);
    input.SetAxis(kAxisThrottle, 1.0f);  // the on-screen pedal is held
    input.SetAxis(kAxisSteer, 0.7f);     // and the on-screen wheel turned
    // A zero written on one of these resting frames would wipe the values set above.
    for (int frame = 0; frame < 3; ++frame) axes.Apply(input, idle, idle);
    EXPECT_EQ(input.GetAxis(kAxisThrottle), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis(kAxisSteer), 0.7f);
}

TEST_F(DesktopDriveAxes, TheCameraButtonGoesDownOnceAndUpWhenReleased) {
    DriveIntent keys;
    keys.cameraChange = true;
    axes.Apply(input, keys, idle);
    EXPECT_TRUE(input.GetButtonDown(kButtonCameraChange));
    // Closes the frame of the press, so the same key must next read as held, not pressed anew.
    input.EndFrame();
    axes.Apply(input, keys, idle);
    EXPECT_TRUE(input.GetButton(kButtonCameraChange));
    EXPECT_FALSE(input.GetButtonDown(kButtonCameraChange));
    axes.Apply(input, idle, idle);
    EXPECT_TRUE(input.GetButtonUp(kButtonCameraChange));
}

}  // namespace
}  // namespace engine::testing
