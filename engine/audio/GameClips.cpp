/*
 * Builds the game's sound effects from short scores. Each Write function places notes, glides and
 * noise on a SampleWriter, a Recipe joins it to a length, a loop flag and a peak, and
 * MakeInBackground runs it on the clip's own thread. Every accessor keeps its clip in a
 * function-local static, so the first call starts the work, later calls return the same pointer,
 * and simultaneous first calls still build it once. Times in a score and the length in its recipe
 * are set apart and have to be changed together.
 */
#include "engine/audio/GameClips.h"

#include "engine/audio/SampleWriter.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

void WriteClick(SampleWriter& w) {
    w.Note(0.0f, 0.04f, 1350.0f, 0.7f, {1.0f, 0.3f}, 0.001f, 0.01f, 90.0f);
    w.Noise(0.0f, 0.012f, 0.4f, 0.8f, 200.0f, 3);
}

void WriteTick(SampleWriter& w) {
    w.Note(0.0f, 0.02f, 2400.0f, 1.0f, {1.0f}, 0.0005f, 0.008f, 160.0f);
}

void WriteCoin(SampleWriter& w) {
    // The second note starts at 0.08 s, 0.01 s before the first ends, so there is no gap between
    // them. It lasts until 0.45 s, the full length in the recipe.
    w.Note(0.0f, 0.09f, 987.8f, 0.8f, {1.0f, 0.0f, 0.25f}, 0.002f, 0.01f, 6.0f);
    w.Note(0.08f, 0.37f, 1318.5f, 0.9f, {1.0f, 0.0f, 0.25f}, 0.002f, 0.15f, 7.0f);
}

// Whole numbers of cycles in one second, so the loop joins without a seam.
void WriteEngineHum(SampleWriter& w) {
    // This ties the frequencies to the recipe's length of 1 s. At 46 Hz the loop ends on a
    // completed cycle; 46.5 Hz, or a length of 1.01 s, would stop partway through one and be heard
    // at the join.
    w.Note(0.0f, 1.0f, 46.0f, 1.0f, {1.0f, 0.7f, 0.45f, 0.3f, 0.2f, 0.12f}, 0.0f, 0.0f);
    w.Note(0.0f, 1.0f, 23.0f, 0.35f, {1.0f}, 0.0f, 0.0f);  // the firing pulse under it
    w.Note(0.0f, 1.0f, 138.0f, 0.12f, {1.0f, 0.5f}, 0.0f, 0.0f);
}

void WriteHorn(SampleWriter& w) {
    // Both pitches start together, so they sound as a two-note chord.
    for (float pitch : {349.2f, 440.0f})
        w.Note(0.0f, 0.85f, pitch, 0.5f, {1.0f, 0.5f, 0.33f, 0.25f, 0.2f, 0.16f}, 0.02f, 0.08f);
}

void WriteHornToot(SampleWriter& w) {
    // Each blast lasts 0.22 s, which leaves 0.08 s of silence before the second; that one ends at
    // 0.52 s, inside the 0.6 s clip.
    for (float start : {0.0f, 0.3f}) {
        for (float pitch : {392.0f, 494.0f})
            w.Note(start, 0.22f, pitch, 0.5f, {1.0f, 0.5f, 0.33f, 0.25f, 0.2f}, 0.015f, 0.05f);
    }
}

void WriteSeatBelt(SampleWriter& w) {
    w.Noise(0.0f, 0.02f, 0.8f, 0.9f, 150.0f, 81);                              // the tongue sliding in
    w.Note(0.06f, 0.05f, 2100.0f, 0.8f, {1.0f, 0.4f}, 0.0005f, 0.02f, 80.0f);  // the latch
    w.Noise(0.06f, 0.015f, 0.6f, 0.95f, 250.0f, 82);
}

void WriteRain(SampleWriter& w) {
    // Both layers span the whole 4 s loop, with different seeds so that one is not a copy of the
    // other.
    w.Noise(0.0f, 4.0f, 0.6f, 0.35f, 0.0f, 11, 0.0f, 0.0f);
    w.Noise(0.0f, 4.0f, 0.25f, 0.9f, 0.0f, 12, 0.0f, 0.0f);
    // Scattered drops on the roof.
    for (int i = 0; i < 60; ++i) {
        // The remainder keeps every start below 3.97 s, so a drop of 0.02 s ends before the 4 s
        // loop point and is not cut at the join.
        const float at = static_cast<float>((i * 7919) % 3970) / 1000.0f;
        w.Noise(at, 0.02f, 0.5f, 0.7f, 180.0f, 100 + static_cast<uint64_t>(i));
    }
}

void WriteThunder(SampleWriter& w) {
    w.Noise(0.0f, 0.25f, 1.0f, 0.9f, 14.0f, 21);               // the crack
    // Starts while the crack is still sounding and ends at 3.45 s, just inside the 3.5 s clip.
    w.Noise(0.05f, 3.4f, 0.9f, 0.04f, 1.1f, 22, 0.15f, 0.6f);  // the rumble
    w.Noise(0.6f, 2.0f, 0.5f, 0.02f, 1.4f, 23, 0.3f, 0.6f);
}

void WriteThunderRumble(SampleWriter& w) {
    w.Noise(0.0f, 3.9f, 0.8f, 0.03f, 0.9f, 24, 0.4f, 0.8f);
    w.Noise(0.9f, 2.4f, 0.6f, 0.02f, 1.2f, 25, 0.5f, 0.7f);
}

void WriteDoorOpen(SampleWriter& w) {
    // Lasts until 0.75 s, so it still covers the moment at 0.72 s when the door comes to rest.
    w.Noise(0.0f, 0.75f, 0.7f, 0.95f, 3.0f, 31, 0.03f, 0.1f);  // the air escaping
    w.Glide(0.72f, 0.12f, 140.0f, 55.0f, 0.9f);                // the door coming to rest
    w.Noise(0.72f, 0.05f, 0.4f, 0.3f, 60.0f, 32);
}

void WriteDoorClose(SampleWriter& w) {
    // Ends at 0.14 s, a short pause before the seal at 0.18 s.
    w.Glide(0.0f, 0.14f, 120.0f, 45.0f, 1.0f);  // the leaves meeting
    w.Noise(0.0f, 0.06f, 0.6f, 0.35f, 50.0f, 33);
    w.Noise(0.18f, 0.6f, 0.35f, 0.9f, 5.0f, 34, 0.01f, 0.2f);  // the seal taking the air
}

void WriteFuelPump(SampleWriter& w) {
    // 120 and 360 Hz both complete whole cycles in the 1 s loop. The noise bursts below fall every
    // 0.25 s, the last at 0.75 s, so the first burst of the next round keeps the same spacing.
    w.Note(0.0f, 1.0f, 120.0f, 0.6f, {1.0f, 0.4f, 0.2f}, 0.0f, 0.0f);
    w.Note(0.0f, 1.0f, 360.0f, 0.15f, {1.0f}, 0.0f, 0.0f);
    for (int i = 0; i < 4; ++i)
        w.Noise(0.25f * static_cast<float>(i), 0.03f, 0.3f, 0.6f, 80.0f, 40 + static_cast<uint64_t>(i));
}

void WriteBubble(SampleWriter& w) {
    w.Glide(0.0f, 0.16f, 280.0f, 950.0f, 1.0f);
}

void WriteShutter(SampleWriter& w) {
    w.Noise(0.0f, 0.025f, 1.0f, 0.85f, 120.0f, 51);
    w.Noise(0.09f, 0.035f, 0.8f, 0.7f, 90.0f, 52);
}

void WriteFanfare(SampleWriter& w) {
    const std::initializer_list<float> brass{1.0f, 0.6f, 0.45f, 0.3f, 0.2f};
    const float notes[] = {523.3f, 659.3f, 784.0f};
    // Notes start every 0.14 s and last 0.16 s, so each runs slightly into the next. The third
    // ends at 0.44 s, exactly where the closing chord enters; that chord ends at 1.94 s of the 2 s
    // clip.
    for (int i = 0; i < 3; ++i)
        w.Note(0.14f * static_cast<float>(i), 0.16f, notes[i], 0.7f, brass, 0.01f, 0.04f);
    for (float pitch : {523.3f, 659.3f, 784.0f, 1046.5f})
        w.Note(0.44f, 1.5f, pitch, 0.45f, brass, 0.02f, 0.6f, 0.6f);
}

void WriteLevelFail(SampleWriter& w) {
    const std::initializer_list<float> brass{1.0f, 0.7f, 0.5f, 0.35f, 0.2f};
    const float notes[] = {392.0f, 370.0f, 349.2f};
    // Notes start every 0.35 s and last 0.32 s, leaving short gaps. The third ends at 1.02 s, just
    // ahead of the final note at 1.05 s.
    for (int i = 0; i < 3; ++i)
        w.Note(0.35f * static_cast<float>(i), 0.32f, notes[i], 0.6f, brass, 0.02f, 0.06f, 0.8f);
    // The last note sags as it dies away.
    w.Glide(1.05f, 1.1f, 330.0f, 262.0f, 0.8f);
    // Holds its pitch while the glide, which starts at almost the same frequency, sinks away from
    // it to 262 Hz.
    w.Note(1.05f, 1.1f, 329.6f, 0.3f, brass, 0.03f, 0.5f, 1.5f);
}

void WriteCountdown(SampleWriter& w) {
    // Tick at 0 s and tock at 0.5 s divide the 1 s loop evenly, so the beat stays steady across
    // the join.
    w.Note(0.0f, 0.05f, 1800.0f, 1.0f, {1.0f, 0.3f}, 0.0005f, 0.02f, 60.0f);  // tick
    w.Noise(0.0f, 0.01f, 0.5f, 0.9f, 300.0f, 61);
    w.Note(0.5f, 0.05f, 1200.0f, 0.8f, {1.0f, 0.3f}, 0.0005f, 0.02f, 60.0f);  // tock
    w.Noise(0.5f, 0.01f, 0.4f, 0.8f, 300.0f, 62);
}

void WriteFall(SampleWriter& w) {
    // The rush and the falling glide both end at 0.8 s, the moment the crash begins. The splash
    // follows at 0.85 s, and the rising glides run from 1.1 s to 1.74 s, each starting 60 Hz above
    // the one before.
    w.Noise(0.0f, 0.8f, 0.5f, 0.6f, 0.5f, 71, 0.3f, 0.05f);  // the air rushing past
    w.Glide(0.0f, 0.8f, 700.0f, 180.0f, 0.25f);
    w.Glide(0.8f, 0.35f, 90.0f, 35.0f, 1.0f);  // the crash
    w.Noise(0.8f, 0.3f, 1.0f, 0.7f, 9.0f, 72);
    w.Noise(0.85f, 1.1f, 0.6f, 0.85f, 3.0f, 73, 0.02f, 0.3f);  // the splash
    for (int i = 0; i < 5; ++i)
        w.Glide(1.1f + 0.13f * static_cast<float>(i), 0.12f, 250.0f + 60.0f * static_cast<float>(i), 800.0f,
                0.25f);
}

// How a clip is made: its length, and what is written into it.
struct Recipe {
    const char* name;
    float seconds;
    // Only passed on to FinishSamples; a source repeats the clip only when its own `loop` is set.
    bool loop;
    float peak;
    void (*write)(SampleWriter&);
};

// Made on a thread of its own: the menu asks for most of the effects while its scene is built, and
// making them there would hold up the first frame. A clip's length is known at once.
AudioClipPtr MakeInBackground(const Recipe& recipe) {
    // The recipe is captured by value because the accessors pass a temporary that is gone before
    // the thread is done. SamplesIn gets the same rate and seconds as the writer, since the clip
    // checks that the finished samples match the length announced here.
    return std::make_shared<const AudioClip>(recipe.name, kRate,
                                             SampleWriter::SamplesIn(kRate, recipe.seconds), [recipe] {
                                                 SampleWriter w(kRate, recipe.seconds);
                                                 recipe.write(w);
                                                 return w.FinishSamples(recipe.loop, recipe.peak);
                                             });
}

}  // namespace

AudioClipPtr GameClips::Click() {
    static const AudioClipPtr clip = MakeInBackground({"click", 0.05f, false, 0.6f, &WriteClick});
    return clip;
}
AudioClipPtr GameClips::Tick() {
    static const AudioClipPtr clip = MakeInBackground({"tick", 0.025f, false, 0.45f, &WriteTick});
    return clip;
}
AudioClipPtr GameClips::Coin() {
    static const AudioClipPtr clip = MakeInBackground({"coin", 0.45f, false, 0.6f, &WriteCoin});
    return clip;
}
AudioClipPtr GameClips::EngineHum() {
    static const AudioClipPtr clip = MakeInBackground({"engine hum", 1.0f, true, 0.5f, &WriteEngineHum});
    return clip;
}
AudioClipPtr GameClips::Horn() {
    static const AudioClipPtr clip = MakeInBackground({"horn", 0.9f, false, 0.7f, &WriteHorn});
    return clip;
}
AudioClipPtr GameClips::HornToot() {
    static const AudioClipPtr clip = MakeInBackground({"horn toot", 0.6f, false, 0.7f, &WriteHornToot});
    return clip;
}
AudioClipPtr GameClips::SeatBelt() {
    static const AudioClipPtr clip = MakeInBackground({"seat belt", 0.18f, false, 0.6f, &WriteSeatBelt});
    return clip;
}
AudioClipPtr GameClips::Rain() {
    static const AudioClipPtr clip = MakeInBackground({"rain", 4.0f, true, 0.35f, &WriteRain});
    return clip;
}
AudioClipPtr GameClips::Thunder() {
    static const AudioClipPtr clip = MakeInBackground({"thunder", 3.5f, false, 0.9f, &WriteThunder});
    return clip;
}
AudioClipPtr GameClips::ThunderRumble() {
    static const AudioClipPtr clip =
        MakeInBackground({"thunder rumble", 4.0f, false, 0.8f, &WriteThunderRumble});
    return clip;
}
AudioClipPtr GameClips::DoorOpen() {
    static const AudioClipPtr clip = MakeInBackground({"door open", 1.0f, false, 0.7f, &WriteDoorOpen});
    return clip;
}
AudioClipPtr GameClips::DoorClose() {
    static const AudioClipPtr clip = MakeInBackground({"door close", 0.9f, false, 0.7f, &WriteDoorClose});
    return clip;
}
AudioClipPtr GameClips::FuelPump() {
    static const AudioClipPtr clip = MakeInBackground({"fuel pump", 1.0f, true, 0.4f, &WriteFuelPump});
    return clip;
}
AudioClipPtr GameClips::Bubble() {
    static const AudioClipPtr clip = MakeInBackground({"bubble", 0.18f, false, 0.6f, &WriteBubble});
    return clip;
}
AudioClipPtr GameClips::Shutter() {
    static const AudioClipPtr clip = MakeInBackground({"shutter", 0.2f, false, 0.7f, &WriteShutter});
    return clip;
}
AudioClipPtr GameClips::Fanfare() {
    static const AudioClipPtr clip = MakeInBackground({"fanfare", 2.0f, false, 0.75f, &WriteFanfare});
    return clip;
}

AudioClipPtr GameClips::LevelFail() {
    static const AudioClipPtr clip = MakeInBackground({"level fail", 2.2f, false, 0.7f, &WriteLevelFail});
    return clip;
}
AudioClipPtr GameClips::Countdown() {
    static const AudioClipPtr clip = MakeInBackground({"countdown", 1.0f, true, 0.5f, &WriteCountdown});
    return clip;
}
AudioClipPtr GameClips::Fall() {
    static const AudioClipPtr clip = MakeInBackground({"fall", 2.0f, false, 0.8f, &WriteFall});
    return clip;
}

}  // namespace engine
