/*
 * Makes each of the game's sound effects and music pieces and checks the samples for level, length
 * and clean ends. A table pairs every maker function with whether its clip loops, because the two
 * kinds must end differently: one fades out, the other joins up with its own start. A second test
 * writes a single note with SampleWriter to show how that joined start comes about.
 */
#include "engine/audio/GameClips.h"
#include "engine/audio/GameMusic.h"
#include "engine/audio/SampleWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine::testing {
namespace {

// Largest absolute value in the half-open range [begin, end), and 0 for an empty one. The range is
// not checked against the size, so `end` must not go beyond it.
float Peak(const std::vector<float>& samples, size_t begin, size_t end) {
    float peak = 0.0f;
    for (size_t i = begin; i < end; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

TEST(GameClips, EveryClipIsAudibleWithinRangeAndLoopsJoinWithoutAJump) {
    // The maker is kept as a plain function pointer so that it can be called twice, and `loops`
    // picks which of the two checks on the clip's end applies.
    struct Case {
        const char* what;
        AudioClipPtr (*make)();
        bool loops;
    };
    const Case cases[] = {
        {"click", &GameClips::Click, false},
        {"tick", &GameClips::Tick, false},
        {"coin", &GameClips::Coin, false},
        {"engine hum", &GameClips::EngineHum, true},
        {"horn", &GameClips::Horn, false},
        {"horn toot", &GameClips::HornToot, false},
        {"seat belt", &GameClips::SeatBelt, false},
        {"rain", &GameClips::Rain, true},
        {"thunder", &GameClips::Thunder, false},
        {"thunder rumble", &GameClips::ThunderRumble, false},
        {"door open", &GameClips::DoorOpen, false},
        {"fuel pump", &GameClips::FuelPump, true},
        {"bubble", &GameClips::Bubble, false},
        {"shutter", &GameClips::Shutter, false},
        {"fanfare", &GameClips::Fanfare, false},
        {"door close", &GameClips::DoorClose, false},
        {"level fail", &GameClips::LevelFail, false},
        {"countdown", &GameClips::Countdown, true},
        {"fall", &GameClips::Fall, false},
        {"menu music", &GameMusic::Menu, true},
        {"driving music", &GameMusic::Driving, true},
        {"calm music", &GameMusic::Calm, true},
        {"evening music", &GameMusic::Evening, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AudioClipPtr clip = c.make();
        ASSERT_TRUE(clip);
        // Compares the pointers and not the samples: a second call has to hand back the very same
        // clip, so asking for a sound again costs no new synthesis.
        EXPECT_EQ(clip, c.make()) << "made once and shared";
        const std::vector<float>& s = clip->samples();
        // Asserted and not just expected, since front() and back() below are undefined on an empty
        // clip.
        ASSERT_GT(s.size(), 100u);
        EXPECT_LE(Peak(s, 0, s.size()), 1.0f);
        EXPECT_GT(Peak(s, 0, s.size()), 0.2f);
        if (!c.loops) {
            EXPECT_LT(std::abs(s.back()), 0.01f) << "ends faded out";
            continue;
        }
        // Going from the last sample back to the first is no bigger a step than the clip takes anyway.
        float largestStep = 0.0f;
        // The steepest step inside the clip is the measure for the seam. A loud, rough clip such
        // as noise may jump further at the seam than a soft one without the jump standing out.
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    }
}

TEST(GameClips, ALoopCarriesWhatRingsPastItsEndOverToItsStart) {
    // Writes the same note twice, near enough to the end that it rings on past it; only the `loop`
    // argument of Finish differs.
    const auto ring = [](bool loop) {
        SampleWriter writer(1000, 1.0f);
        writer.Note(0.9f, 0.2f, 50.0f, 1.0f, {1.0f}, 0.0f, 0.0f);
        return writer.Finish("ring", loop, 1.0f);
    };
    const AudioClipPtr looped = ring(true);
    const AudioClipPtr cut = ring(false);
    // The length stays at 1000 samples, so the tail is folded back and does not make the clip
    // longer.
    ASSERT_EQ(looped->samples().size(), 1000u);
    // Nothing was written at the start, so whatever is heard in the first 100 samples is the tail
    // that came round. Without looping the tail is thrown away, those samples stay exactly zero,
    // and the clip is brought down to silence at its last sample.
    EXPECT_GT(Peak(looped->samples(), 0, 100), 0.5f);
    EXPECT_EQ(Peak(cut->samples(), 0, 100), 0.0f);
    EXPECT_LT(std::abs(cut->samples().back()), 1e-6f);
}

}  // namespace
}  // namespace engine::testing
