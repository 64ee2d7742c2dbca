/*
 * Checks the audio mixer by its output alone: a test hands over a list of voices with Submit, asks
 * Mix for a block of 100 stereo frames and reads samples from the fixture's buffer. Constant clips
 * reveal the gain and ramp clips reveal the playback position. The mixer bends its output with
 * tanh, so expectations either apply tanh or undo it with atanh. The first block of a voice holds
 * its fade-in, so settled values are read at that block's end or in a later block.
 */
#include "engine/backends/desktop/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <vector>

namespace engine::testing {
namespace {

constexpr int kRate = 1000;  // one sample of every clip per output frame at pitch 1
constexpr int kBlock = 100;

// A clip whose sample i holds i / 1000, so the mixed value tells where in the clip playback is.
AudioClipPtr Ramp(float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i) / 1000.0f;
    return std::make_shared<const AudioClip>("ramp", kRate, std::move(samples));
}

// Every sample is the same, so a change in the output can come from the gain but not from the
// position.
AudioClipPtr Level(float value, float seconds) {
    return std::make_shared<const AudioClip>("level", kRate,
                                             std::vector<float>(static_cast<size_t>(seconds * kRate), value));
}

// The buffer is interleaved, left before right, so frame 3 lies at indices 6 and 7. GoogleTest
// makes a new fixture for each test, so voices do not carry over.
struct DesktopAudioMixer : ::testing::Test {
    AudioMixer mixer{kRate};
    std::vector<float> out = std::vector<float>(2 * kBlock);

    // The id ties submissions together: the same id again continues a voice, a new one starts
    // another.
    AudioVoice Voice(uint64_t id, AudioClipPtr clip, double time = 0.0) {
        AudioVoice voice;
        voice.id = id;
        voice.clip = std::move(clip);
        voice.time = time;
        return voice;
    }
    void Mix() { mixer.Mix(out.data(), kBlock); }
    float Left(int frame) const { return out[static_cast<size_t>(2 * frame)]; }
    float Right(int frame) const { return out[static_cast<size_t>(2 * frame + 1)]; }
};

TEST_F(DesktopAudioMixer, AVoiceGlidesToItsGainAndPlaysOnFromItsOwnPosition) {
    const AudioVoice voice = Voice(1, Level(0.5f, 10.0f));
    mixer.Submit({voice}, {});
    Mix();
    EXPECT_LT(Left(0), 0.05f) << "it fades in over the first block";
    EXPECT_NEAR(Left(kBlock - 1), std::tanh(0.5f), 0.01f);
    Mix();
    EXPECT_FLOAT_EQ(Left(0), std::tanh(0.5f));
    EXPECT_FLOAT_EQ(Right(kBlock - 1), std::tanh(0.5f));
}

TEST_F(DesktopAudioMixer, TheEnginesPositionIsFollowedOnlyWhenItMovesFarAway) {
    AudioVoice voice = Voice(1, Ramp(5.0f));
    mixer.Submit({voice}, {});
    Mix();              // the mixer is now 0.1 s in
    voice.time = 0.05;  // the engine's clock lags a little behind: no jump
    mixer.Submit({voice}, {});
    Mix();
    // The second block opens at sample 100, which holds 0.100. Had the submitted time been
    // followed, 0.050 would be read.
    EXPECT_NEAR(std::atanh(Left(0)), 0.100f, 1e-4f);
    voice.time = 2.0;  // a restart or seek far away: playback jumps there
    mixer.Submit({voice}, {});
    Mix();
    EXPECT_NEAR(std::atanh(Left(0)), 2.0f, 1e-3f);
}

TEST_F(DesktopAudioMixer, AClipStillBeingMadeHoldsUpNoFrameAndJoinsWhereTheEngineIs) {
    // The clip's maker blocks on this promise, so the clip is sure to be unfinished at the first
    // Submit without any sleeping.
    std::promise<void> mayFinish;
    std::shared_future<void> finishing = mayFinish.get_future().share();
    const auto clip = std::make_shared<const AudioClip>("slow ramp", kRate, 5000, [finishing] {
        finishing.wait();
        return Ramp(5.0f)->samples();
    });
    AudioVoice voice = Voice(1, clip);
    mixer.Submit({voice}, {});
    EXPECT_EQ(mixer.voiceCount(), 0) << "not waited for";

    mayFinish.set_value();
    // Called for its wait: the samples have to be there before the next Submit. The promise must
    // be fulfilled first, or this would wait for a maker that is itself waiting.
    clip->samples();
    voice.time = 1.5;
    mixer.Submit({voice}, {});
    Mix();
    EXPECT_EQ(mixer.voiceCount(), 1);
    mixer.Submit({voice}, {});
    Mix();
    EXPECT_NEAR(std::atanh(Left(0)), 1.6f, 1e-3f) << "started at the engine's place, 1.5 s in";
}

TEST_F(DesktopAudioMixer, AVoiceThatLeavesFadesOutAndIsForgotten) {
    mixer.Submit({Voice(1, Level(0.5f, 10.0f))}, {});
    Mix();
    mixer.Submit({}, {});
    Mix();
    EXPECT_GT(Left(0), 0.4f);
    EXPECT_LT(std::abs(Left(kBlock - 1)), 0.01f);
    // One block is the whole fade-out, after which the voice is dropped.
    EXPECT_EQ(mixer.voiceCount(), 0);
    Mix();
    EXPECT_EQ(Left(0), 0.0f);
}

TEST_F(DesktopAudioMixer, PitchSpeedsPlaybackAndAClipThatDoesNotLoopEnds) {
    AudioVoice voice = Voice(1, Ramp(0.3f));
    voice.pitch = 2.0f;
    mixer.Submit({voice}, {});
    Mix();
    EXPECT_NEAR(std::atanh(Left(kBlock - 1)), 0.198f, 0.003f) << "two clip samples per output frame";
    mixer.Submit({voice}, {});
    Mix();
    // At pitch 2 the 300 samples last 150 frames, so the clip ends at frame 50 of this second
    // block.
    EXPECT_EQ(Left(60), 0.0f) << "the 0.3 s clip ended after 0.15 s";

    voice = Voice(2, Ramp(0.3f));
    voice.loop = true;
    voice.pitch = 2.0f;
    mixer.Submit({voice}, {});
    Mix();
    mixer.Submit({voice}, {});
    Mix();
    // Frame 160 overall is at sample 320, and 320 - 300 = 20 holds 0.02.
    EXPECT_NEAR(std::atanh(Left(60)), 0.02f, 0.003f) << "a loop comes round to its start";
}

TEST_F(DesktopAudioMixer, SpatialVoicesArePannedAndQuieterFarAway) {
    const AudioMixer::Listener listener{{0, 0, 0}, {1, 0, 0}};
    AudioVoice right = Voice(1, Level(0.3f, 10.0f));
    right.spatial = true;
    right.position = {4, 0, 0};
    AudioVoice far = Voice(2, Level(0.3f, 10.0f));
    far.spatial = true;
    // Beyond the full-volume distance the gain falls with distance, so four times as far leaves a
    // quarter: 0.3 / 4 = 0.075.
    far.position = {0, 0, 4 * AudioMixer::kFullVolumeDistance};
    for (const AudioVoice& voice : {right, far}) {
        // A mixer for each voice keeps the two from adding up. The second Mix overwrites the
        // fade-in of the first.
        AudioMixer single(kRate);
        single.Submit({voice}, listener);
        single.Mix(out.data(), kBlock);
        single.Mix(out.data(), kBlock);
        if (voice.id == 1) {
            EXPECT_GT(Right(0), Left(0) * 2.0f);
            EXPECT_NEAR(std::atanh(Right(0)), 0.3f, 1e-3f) << "near voices keep their volume";
        } else {
            EXPECT_NEAR(std::atanh(Left(0)), 0.3f / 4.0f, 1e-3f);
            EXPECT_FLOAT_EQ(Left(0), Right(0));
        }
    }
}

}  // namespace
}  // namespace engine::testing
