#include "engine/audio/GameClips.h"

#include "engine/audio/SampleWriter.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

AudioClipPtr MakeClick() {
    SampleWriter w(kRate, 0.05f);
    w.Note(0.0f, 0.04f, 1350.0f, 0.7f, {1.0f, 0.3f}, 0.001f, 0.01f, 90.0f);
    w.Noise(0.0f, 0.012f, 0.4f, 0.8f, 200.0f, 3);
    return w.Finish("click", false, 0.6f);
}

AudioClipPtr MakeTick() {
    SampleWriter w(kRate, 0.025f);
    w.Note(0.0f, 0.02f, 2400.0f, 1.0f, {1.0f}, 0.0005f, 0.008f, 160.0f);
    return w.Finish("tick", false, 0.45f);
}

AudioClipPtr MakeCoin() {
    SampleWriter w(kRate, 0.45f);
    w.Note(0.0f, 0.09f, 987.8f, 0.8f, {1.0f, 0.0f, 0.25f}, 0.002f, 0.01f, 6.0f);
    w.Note(0.08f, 0.37f, 1318.5f, 0.9f, {1.0f, 0.0f, 0.25f}, 0.002f, 0.15f, 7.0f);
    return w.Finish("coin", false, 0.6f);
}

AudioClipPtr MakeEngineHum() {
    // Whole numbers of cycles in one second, so the loop joins without a seam.
    SampleWriter w(kRate, 1.0f);
    w.Note(0.0f, 1.0f, 46.0f, 1.0f, {1.0f, 0.7f, 0.45f, 0.3f, 0.2f, 0.12f}, 0.0f, 0.0f);
    w.Note(0.0f, 1.0f, 23.0f, 0.35f, {1.0f}, 0.0f, 0.0f);  // the firing pulse under it
    w.Note(0.0f, 1.0f, 138.0f, 0.12f, {1.0f, 0.5f}, 0.0f, 0.0f);
    return w.Finish("engine hum", true, 0.5f);
}

AudioClipPtr MakeHorn() {
    SampleWriter w(kRate, 0.9f);
    for (float pitch : {349.2f, 440.0f})
        w.Note(0.0f, 0.85f, pitch, 0.5f, {1.0f, 0.5f, 0.33f, 0.25f, 0.2f, 0.16f}, 0.02f, 0.08f);
    return w.Finish("horn", false, 0.7f);
}

AudioClipPtr MakeHornToot() {
    SampleWriter w(kRate, 0.6f);
    for (float start : {0.0f, 0.3f}) {
        for (float pitch : {392.0f, 494.0f})
            w.Note(start, 0.22f, pitch, 0.5f, {1.0f, 0.5f, 0.33f, 0.25f, 0.2f}, 0.015f, 0.05f);
    }
    return w.Finish("horn toot", false, 0.7f);
}

AudioClipPtr MakeSeatBelt() {
    SampleWriter w(kRate, 0.18f);
    w.Noise(0.0f, 0.02f, 0.8f, 0.9f, 150.0f, 81);                              // the tongue sliding in
    w.Note(0.06f, 0.05f, 2100.0f, 0.8f, {1.0f, 0.4f}, 0.0005f, 0.02f, 80.0f);  // the latch
    w.Noise(0.06f, 0.015f, 0.6f, 0.95f, 250.0f, 82);
    return w.Finish("seat belt", false, 0.6f);
}

AudioClipPtr MakeRain() {
    SampleWriter w(kRate, 4.0f);
    w.Noise(0.0f, 4.0f, 0.6f, 0.35f, 0.0f, 11, 0.0f, 0.0f);
    w.Noise(0.0f, 4.0f, 0.25f, 0.9f, 0.0f, 12, 0.0f, 0.0f);
    // Scattered drops on the roof.
    for (int i = 0; i < 60; ++i) {
        const float at = static_cast<float>((i * 7919) % 3970) / 1000.0f;
        w.Noise(at, 0.02f, 0.5f, 0.7f, 180.0f, 100 + static_cast<uint64_t>(i));
    }
    return w.Finish("rain", true, 0.35f);
}

AudioClipPtr MakeThunder() {
    SampleWriter w(kRate, 3.5f);
    w.Noise(0.0f, 0.25f, 1.0f, 0.9f, 14.0f, 21);               // the crack
    w.Noise(0.05f, 3.4f, 0.9f, 0.04f, 1.1f, 22, 0.15f, 0.6f);  // the rumble
    w.Noise(0.6f, 2.0f, 0.5f, 0.02f, 1.4f, 23, 0.3f, 0.6f);
    return w.Finish("thunder", false, 0.9f);
}

AudioClipPtr MakeThunderRumble() {
    SampleWriter w(kRate, 4.0f);
    w.Noise(0.0f, 3.9f, 0.8f, 0.03f, 0.9f, 24, 0.4f, 0.8f);
    w.Noise(0.9f, 2.4f, 0.6f, 0.02f, 1.2f, 25, 0.5f, 0.7f);
    return w.Finish("thunder rumble", false, 0.8f);
}

AudioClipPtr MakeDoorOpen() {
    SampleWriter w(kRate, 1.0f);
    w.Noise(0.0f, 0.75f, 0.7f, 0.95f, 3.0f, 31, 0.03f, 0.1f);  // the air escaping
    w.Glide(0.72f, 0.12f, 140.0f, 55.0f, 0.9f);                // the door coming to rest
    w.Noise(0.72f, 0.05f, 0.4f, 0.3f, 60.0f, 32);
    return w.Finish("door open", false, 0.7f);
}

AudioClipPtr MakeDoorClose() {
    SampleWriter w(kRate, 0.9f);
    w.Glide(0.0f, 0.14f, 120.0f, 45.0f, 1.0f);  // the leaves meeting
    w.Noise(0.0f, 0.06f, 0.6f, 0.35f, 50.0f, 33);
    w.Noise(0.18f, 0.6f, 0.35f, 0.9f, 5.0f, 34, 0.01f, 0.2f);  // the seal taking the air
    return w.Finish("door close", false, 0.7f);
}

AudioClipPtr MakeFuelPump() {
    SampleWriter w(kRate, 1.0f);
    w.Note(0.0f, 1.0f, 120.0f, 0.6f, {1.0f, 0.4f, 0.2f}, 0.0f, 0.0f);
    w.Note(0.0f, 1.0f, 360.0f, 0.15f, {1.0f}, 0.0f, 0.0f);
    for (int i = 0; i < 4; ++i)
        w.Noise(0.25f * static_cast<float>(i), 0.03f, 0.3f, 0.6f, 80.0f, 40 + static_cast<uint64_t>(i));
    return w.Finish("fuel pump", true, 0.4f);
}

AudioClipPtr MakeBubble() {
    SampleWriter w(kRate, 0.18f);
    w.Glide(0.0f, 0.16f, 280.0f, 950.0f, 1.0f);
    return w.Finish("bubble", false, 0.6f);
}

AudioClipPtr MakeShutter() {
    SampleWriter w(kRate, 0.2f);
    w.Noise(0.0f, 0.025f, 1.0f, 0.85f, 120.0f, 51);
    w.Noise(0.09f, 0.035f, 0.8f, 0.7f, 90.0f, 52);
    return w.Finish("shutter", false, 0.7f);
}

AudioClipPtr MakeFanfare() {
    SampleWriter w(kRate, 2.0f);
    const std::initializer_list<float> brass{1.0f, 0.6f, 0.45f, 0.3f, 0.2f};
    const float notes[] = {523.3f, 659.3f, 784.0f};
    for (int i = 0; i < 3; ++i)
        w.Note(0.14f * static_cast<float>(i), 0.16f, notes[i], 0.7f, brass, 0.01f, 0.04f);
    for (float pitch : {523.3f, 659.3f, 784.0f, 1046.5f})
        w.Note(0.44f, 1.5f, pitch, 0.45f, brass, 0.02f, 0.6f, 0.6f);
    return w.Finish("fanfare", false, 0.75f);
}

AudioClipPtr MakeLevelFail() {
    SampleWriter w(kRate, 2.2f);
    const std::initializer_list<float> brass{1.0f, 0.7f, 0.5f, 0.35f, 0.2f};
    const float notes[] = {392.0f, 370.0f, 349.2f};
    for (int i = 0; i < 3; ++i)
        w.Note(0.35f * static_cast<float>(i), 0.32f, notes[i], 0.6f, brass, 0.02f, 0.06f, 0.8f);
    // The last note sags as it dies away.
    w.Glide(1.05f, 1.1f, 330.0f, 262.0f, 0.8f);
    w.Note(1.05f, 1.1f, 329.6f, 0.3f, brass, 0.03f, 0.5f, 1.5f);
    return w.Finish("level fail", false, 0.7f);
}

AudioClipPtr MakeCountdown() {
    SampleWriter w(kRate, 1.0f);
    w.Note(0.0f, 0.05f, 1800.0f, 1.0f, {1.0f, 0.3f}, 0.0005f, 0.02f, 60.0f);  // tick
    w.Noise(0.0f, 0.01f, 0.5f, 0.9f, 300.0f, 61);
    w.Note(0.5f, 0.05f, 1200.0f, 0.8f, {1.0f, 0.3f}, 0.0005f, 0.02f, 60.0f);  // tock
    w.Noise(0.5f, 0.01f, 0.4f, 0.8f, 300.0f, 62);
    return w.Finish("countdown", true, 0.5f);
}

AudioClipPtr MakeFall() {
    SampleWriter w(kRate, 2.0f);
    w.Noise(0.0f, 0.8f, 0.5f, 0.6f, 0.5f, 71, 0.3f, 0.05f);  // the air rushing past
    w.Glide(0.0f, 0.8f, 700.0f, 180.0f, 0.25f);
    w.Glide(0.8f, 0.35f, 90.0f, 35.0f, 1.0f);  // the crash
    w.Noise(0.8f, 0.3f, 1.0f, 0.7f, 9.0f, 72);
    w.Noise(0.85f, 1.1f, 0.6f, 0.85f, 3.0f, 73, 0.02f, 0.3f);  // the splash
    for (int i = 0; i < 5; ++i)
        w.Glide(1.1f + 0.13f * static_cast<float>(i), 0.12f, 250.0f + 60.0f * static_cast<float>(i), 800.0f,
                0.25f);
    return w.Finish("fall", false, 0.8f);
}

}  // namespace

AudioClipPtr GameClips::Click() {
    static const AudioClipPtr clip = MakeClick();
    return clip;
}
AudioClipPtr GameClips::Tick() {
    static const AudioClipPtr clip = MakeTick();
    return clip;
}
AudioClipPtr GameClips::Coin() {
    static const AudioClipPtr clip = MakeCoin();
    return clip;
}
AudioClipPtr GameClips::EngineHum() {
    static const AudioClipPtr clip = MakeEngineHum();
    return clip;
}
AudioClipPtr GameClips::Horn() {
    static const AudioClipPtr clip = MakeHorn();
    return clip;
}
AudioClipPtr GameClips::HornToot() {
    static const AudioClipPtr clip = MakeHornToot();
    return clip;
}
AudioClipPtr GameClips::SeatBelt() {
    static const AudioClipPtr clip = MakeSeatBelt();
    return clip;
}
AudioClipPtr GameClips::Rain() {
    static const AudioClipPtr clip = MakeRain();
    return clip;
}
AudioClipPtr GameClips::Thunder() {
    static const AudioClipPtr clip = MakeThunder();
    return clip;
}
AudioClipPtr GameClips::ThunderRumble() {
    static const AudioClipPtr clip = MakeThunderRumble();
    return clip;
}
AudioClipPtr GameClips::DoorOpen() {
    static const AudioClipPtr clip = MakeDoorOpen();
    return clip;
}
AudioClipPtr GameClips::DoorClose() {
    static const AudioClipPtr clip = MakeDoorClose();
    return clip;
}
AudioClipPtr GameClips::FuelPump() {
    static const AudioClipPtr clip = MakeFuelPump();
    return clip;
}
AudioClipPtr GameClips::Bubble() {
    static const AudioClipPtr clip = MakeBubble();
    return clip;
}
AudioClipPtr GameClips::Shutter() {
    static const AudioClipPtr clip = MakeShutter();
    return clip;
}
AudioClipPtr GameClips::Fanfare() {
    static const AudioClipPtr clip = MakeFanfare();
    return clip;
}

AudioClipPtr GameClips::LevelFail() {
    static const AudioClipPtr clip = MakeLevelFail();
    return clip;
}
AudioClipPtr GameClips::Countdown() {
    static const AudioClipPtr clip = MakeCountdown();
    return clip;
}
AudioClipPtr GameClips::Fall() {
    static const AudioClipPtr clip = MakeFall();
    return clip;
}

}  // namespace engine
