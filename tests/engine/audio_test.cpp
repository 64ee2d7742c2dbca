/*
 * Drives an AudioSource through a headless world frame by frame and checks its clip position, its
 * one-shots and the voices that the AudioSystem collects for mixing. The fixture keeps one enabled
 * source with a one-second clip, and each test steps the world by frames or seconds and then reads
 * the state back. Positions move only when the world is stepped, so what is read right after a
 * call shows the effect of that call alone. The last tests need no world: they check that a clip
 * can be made in the background and that the synthesised samples have the right shape.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/GameObject.h"

#include "support/TestWorld.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <thread>

namespace engine::testing {
namespace {

constexpr double kFrame = HeadlessLoop::kDefaultFrameSeconds;

// Members are initialised in the order they are declared, so the world has to come first: the
// audio system, the object and its source are all references into it.
struct AudioTest : ::testing::Test {
    TestWorld w;
    AudioSystem& audio = w.world.audio();
    GameObject& speaker = w.world.CreateObject("Speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>();
    AudioClipPtr second = ClipSynth::Tone("second", 440.0f, 1.0f);  // exactly 1 s long
    AudioClipPtr quarter = ClipSynth::Tone("quarter", 880.0f, 0.25f);

    AudioTest() {
        source.clip = second;
        // A new component wakes in the next frame, so one frame is run here and each test begins
        // with a source that is already awake.
        w.Frames(1);
    }

    std::vector<AudioVoice> Voices() const {
        std::vector<AudioVoice> voices;
        audio.CollectVoices(voices);
        return voices;
    }
};

TEST_F(AudioTest, AClipThatDoesNotLoopStopsOnceItsLengthHasPlayedInRealTime) {
    struct Case {
        const char* what;
        float timeScale;
        float pitch;
        double realSeconds;  // until the clip has played through
    };
    const Case cases[] = {
        {"normal speed", 1.0f, 1.0f, 1.0},
        {"game paused by a tiny time scale", 0.000001f, 1.0f, 1.0},
        {"double pitch", 1.0f, 2.0f, 0.5},
    };
    // The same source is replayed for each case, which works because a clip that has run out is
    // back at position 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.world.time().SetTimeScale(c.timeScale);
        source.pitch = c.pitch;
        source.Play();
        // Stops three frames short of the end, then steps four, so the end is crossed with one
        // frame to spare on either count of rounding. At double pitch that is 0.45 s of real time,
        // by which the position has reached 0.9 s of the clip.
        w.Seconds(c.realSeconds - 3 * kFrame);
        EXPECT_TRUE(source.isPlaying());
        EXPECT_NEAR(source.time(), (c.realSeconds - 3 * kFrame) * c.pitch, 1e-3);
        w.Seconds(4 * kFrame);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(source.time(), 0.0);
        EXPECT_TRUE(Voices().empty());
    }
}

TEST_F(AudioTest, ALoopingClipWrapsAroundAndKeepsPlaying) {
    source.loop = true;
    source.Play();
    // Two full passes of the one-second clip are dropped from 2.5 s, which leaves 0.5 s.
    w.Frames(150);  // 2.5 s
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5, 1e-3);

    source.loop = false;  // lets the current pass finish
    // From 0.5 s, 29 frames reach about 0.983 s, still inside the pass. Two more go to about 1.017
    // s, where a looping clip would have wrapped.
    w.Frames(29);
    EXPECT_TRUE(source.isPlaying());
    w.Frames(2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePositionUntilUnPause) {
    source.Play();
    source.PlayOneShot(quarter);
    w.Frames(6);
    const double heldAt = source.time();
    source.Pause();
    // The quarter-second one-shot lasts 15 frames and has played 6, so these 120 would end it many
    // times over if the pause did not hold it as well.
    w.Frames(120);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), heldAt);
    EXPECT_EQ(source.oneShotCount(), 1) << "a paused one-shot does not run out either";
    EXPECT_TRUE(Voices().empty());

    // Playback carries on from the held position, so the six frames after this add exactly their
    // own length to it.
    source.UnPause();
    w.Frames(6);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), heldAt + 6 * kFrame, 1e-6);
}

TEST_F(AudioTest, PausingTheWholeAppHoldsEverySource) {
    source.Play();
    w.Frames(6);
    const double heldAt = source.time();
    // This flag belongs to the system and not to the source: the source is never paused itself,
    // yet its position stands still and it yields no voices until the flag is cleared.
    audio.paused = true;
    w.Frames(120);
    EXPECT_EQ(source.time(), heldAt);
    EXPECT_TRUE(Voices().empty());
    audio.paused = false;
    w.Frames(1);
    EXPECT_GT(source.time(), heldAt);
}

TEST_F(AudioTest, OneShotsOverlapAndEndByThemselves) {
    // Gains multiply: source 0.5, listener 0.5 and one-shot 0.5 give 0.125. The second one-shot is
    // played without a volume of its own and comes out at 0.5 * 0.5 = 0.25.
    source.SetVolume(0.5f);
    audio.SetListenerVolume(0.5f);
    source.PlayOneShot(quarter, 0.5f);
    w.Frames(6);  // 0.1 s
    source.PlayOneShot(quarter);
    std::vector<AudioVoice> voices = Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].gain, 0.125f);
    EXPECT_FLOAT_EQ(voices[1].gain, 0.25f);
    // Both voices share a clip and a source, so the id is what tells them apart.
    EXPECT_NE(voices[0].id, voices[1].id);
    EXPECT_FALSE(source.isPlaying()) << "one-shots are not the source's own clip";

    // The first has now run 16 frames, about 0.267 s, and the second only 10, about 0.167 s. Six
    // more frames take the second past its end too.
    w.Frames(10);  // the first is past its 0.25 s
    EXPECT_EQ(source.oneShotCount(), 1);
    w.Frames(6);
    EXPECT_EQ(source.oneShotCount(), 0);
}

TEST_F(AudioTest, MutedVoicesPlayOnSilently) {
    // Muting sets the gain to zero but keeps the voice in the list with its time running, so that
    // unmuting would pick the clip up where it has got to.
    source.mute = true;
    source.Play();
    w.Frames(6);
    std::vector<AudioVoice> voices = Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].gain, 0.0f);
    EXPECT_GT(voices[0].time, 0.0);
}

// Switching the component off and switching its object off must have the same effect. The counts
// are read with no frame in between, so the source leaves and rejoins the system within the call
// itself.
TEST_F(AudioTest, DisablingOrDeactivatingStopsEverythingAndLeavesTheSystem) {
    struct Case {
        const char* what;
        std::function<void()> off;
        std::function<void()> on;
    };
    const Case cases[] = {
        {"disable", [&] { source.SetEnabled(false); }, [&] { source.SetEnabled(true); }},
        {"deactivate", [&] { speaker.SetActive(false); }, [&] { speaker.SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source.Play();
        source.PlayOneShot(quarter);
        w.Frames(3);
        c.off();
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(source.oneShotCount(), 0);
        EXPECT_EQ(audio.sourceCount(), 0);
        c.on();
        EXPECT_EQ(audio.sourceCount(), 1);
        EXPECT_FALSE(source.isPlaying()) << "enabling again does not resume";
        EXPECT_EQ(source.time(), 0.0);
    }
}

TEST_F(AudioTest, ADestroyedSourceLeavesTheSystem) {
    source.Play();
    w.world.Destroy(speaker);
    // Gives the destruction a frame to be carried out. From here on `source` and `speaker` refer
    // to objects that are gone, so only the system is asked.
    w.Frames(1);
    EXPECT_EQ(audio.sourceCount(), 0);
    w.Frames(1);  // advancing must not reach the destroyed source
}

TEST_F(AudioTest, PlayOnAwakeStartsEachTimeTheSourceIsEnabled) {
    GameObject& radio = w.world.CreateObject("Radio");
    AudioSource& music = radio.AddComponent<AudioSource>();
    music.clip = second;
    music.playOnAwake = true;
    EXPECT_FALSE(music.isPlaying()) << "components wake at the next fixed point of the frame";
    w.Frames(1);
    EXPECT_TRUE(music.isPlaying());
    // Off and on again without a frame between them: the clip starts over at 0 instead of going on
    // from where it was.
    radio.SetActive(false);
    radio.SetActive(true);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.time(), 0.0);
}

TEST_F(AudioTest, PlayingWithoutAClipOrWhileDisabledWarnsAndDoesNothing) {
    source.clip = nullptr;
    source.Play();
    source.PlayOneShot(nullptr);
    // The clip is put back so that being disabled is the only reason left for the last Play to
    // refuse. Each of the three refusals can then be matched to its own warning, logged once.
    source.clip = second;
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotCount(), 0);
    auto mentions = [&](const char* part) {
        return std::count_if(w.lines.begin(), w.lines.end(),
                             [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_EQ(mentions("'Speaker' has no clip"), 1);
    EXPECT_EQ(mentions("one-shot without a clip"), 1);
    EXPECT_EQ(mentions("while disabled"), 1);
}

TEST(AudioClipInBackground, ItsLengthIsKnownAtOnceAndItsSamplesOnceMadeWhicheverThreadAsks) {
    // Holds the sample maker back until the length has been read. If length() waited for the
    // samples, the test would hang there instead of passing by luck.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const auto clip = std::make_shared<const AudioClip>("slow", 1000, 4, [released] {
        released.wait();  // still being made while the length is asked for
        return std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f};
    });
    // Four samples at 1000 per second last 0.004 s, known from the constructor's arguments alone.
    EXPECT_DOUBLE_EQ(clip->length(), 0.004);
    // Has to come before samples() is asked for, or both threads would wait for a maker that is
    // never let go.
    release.set_value();
    std::vector<float> fromOtherThread;
    std::thread reader([&] { fromOtherThread = clip->samples(); });
    const std::vector<float>& here = clip->samples();
    // The other thread writes `fromOtherThread`, so it may be read only after the join.
    reader.join();
    EXPECT_EQ(here, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(fromOtherThread, here);
}

TEST(AudioClipSynth, ClipsHaveTheirLengthStayWithinTheirAmplitudeAndFadeAtBothEnds) {
    struct Case {
        const char* what;
        AudioClipPtr clip;
        double seconds;
    };
    const Case cases[] = {
        {"tone", ClipSynth::Tone("tone", 440.0f, 0.5f, 0.8f), 0.5},
        {"noise", ClipSynth::NoiseBurst("noise", 0.2f, 0.8f), 0.2},
        {"sweep", ClipSynth::Sweep("sweep", 200.0f, 2000.0f, 0.3f, 0.8f), 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float>& samples = c.clip->samples();
        // A clip holds a whole number of samples, so its length may be off by up to one sample.
        EXPECT_NEAR(c.clip->length(), c.seconds, 1.0 / ClipSynth::kSampleRate);
        float peak = 0.0f;
        for (float s : samples) peak = std::max(peak, std::abs(s));
        EXPECT_LE(peak, 0.8f);
        EXPECT_GT(peak, 0.4f) << "the clip is not silent";
        // The ends are compared exactly: a clip that starts or stops away from zero is heard as a
        // click.
        EXPECT_EQ(samples.front(), 0.0f);
        EXPECT_EQ(samples.back(), 0.0f);
    }
}

TEST(AudioClipSynth, ASweepRisesInPitchAndNoiseRepeatsWithItsSeed) {
    AudioClipPtr sweep = ClipSynth::Sweep("sweep", 200.0f, 2000.0f, 1.0f);
    // Counts the sign changes between neighbouring samples inside [from, to). A sample of exactly
    // zero counts as positive, so touching zero from above adds nothing.
    auto crossings = [&](size_t from, size_t to) {
        int count = 0;
        for (size_t i = from + 1; i < to; ++i)
            count += (sweep->samples()[i - 1] < 0.0f) != (sweep->samples()[i] < 0.0f);
        return count;
    };
    // The pitch rises evenly by 1800 Hz over the second, so the middle of the second tenth is at
    // 200 + 0.15 * 1800 = 470 Hz and that of the ninth at 200 + 0.85 * 1800 = 1730 Hz. That makes
    // about 94 and 346 crossings.
    const size_t tenth = sweep->samples().size() / 10;
    // A sine crosses zero twice per cycle; the frequency averages 470 Hz over the second tenth of
    // the sweep and 1730 Hz over the ninth.
    EXPECT_NEAR(crossings(tenth, 2 * tenth), 2 * 0.1 * 470, 10);
    EXPECT_NEAR(crossings(8 * tenth, 9 * tenth), 2 * 0.1 * 1730, 10);

    // The names differ on purpose: equal seeds give equal samples whatever the clip is called, and
    // only the changed seed makes the noise differ.
    EXPECT_EQ(ClipSynth::NoiseBurst("a", 0.1f, 0.5f, 7)->samples(),
              ClipSynth::NoiseBurst("b", 0.1f, 0.5f, 7)->samples());
    EXPECT_NE(ClipSynth::NoiseBurst("a", 0.1f, 0.5f, 7)->samples(),
              ClipSynth::NoiseBurst("b", 0.1f, 0.5f, 8)->samples());
}

}  // namespace
}  // namespace engine::testing
