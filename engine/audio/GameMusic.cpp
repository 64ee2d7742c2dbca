/*
 * Composes four looping songs from small records holding a tempo, four chords, a drum switch and a
 * melody seed. Compose walks through eight bars and layers bass, arpeggio, melody and optional
 * drums onto one SampleWriter, on the clip's own thread. Each accessor starts its song on the
 * first call and returns the same clip from then on.
 */
#include "engine/audio/GameMusic.h"

#include "engine/audio/SampleWriter.h"
#include "engine/platform/Random.h"

#include <array>
#include <memory>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = 22050;
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;

struct Chord {
    int root;  // MIDI note
    bool minor;
};

struct Song {
    const char* name;
    float beatsPerMinute;
    std::array<Chord, 4> progression;  // one chord per bar, played twice
    bool drums;
    uint64_t seed;  // picks the melody
};

float Hertz(int midi) {
    // Equal temperament around note 69 at 440 Hz: twelve steps double or halve the frequency, so
    // note 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

float SecondsOf(const Song& song) {
    // Eight bars of four beats make 32 beats; at 100 beats per minute that is 0.6 s x 32 = 19.2 s.
    return 60.0f / song.beatsPerMinute * kBeatsPerBar * kBars;
}

std::vector<float> Compose(const Song& song) {
    const float beat = 60.0f / song.beatsPerMinute;
    SampleWriter w(kRate, SecondsOf(song));
    Random melody(song.seed);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord chord = song.progression[static_cast<size_t>(bar % 4)];
        const float barStart = beat * kBeatsPerBar * static_cast<float>(bar);
        // A minor third is 3 semitones and a major third 4: root 60 major gives 60, 64, 67, and
        // root 57 minor gives 57, 60, 64.
        const int third = chord.root + (chord.minor ? 3 : 4);
        const std::array<int, 3> tones{chord.root, third, chord.root + 7};

        // Bass on the first and third beats.
        for (int b : {0, 2})
            w.Note(barStart + beat * static_cast<float>(b), beat * 0.9f, Hertz(chord.root - 24), 0.5f,
                   {1.0f, 0.5f, 0.25f}, 0.005f, 0.08f, 2.5f);
        // A soft arpeggio in eighths: up and down the chord.
        const std::array<int, 8> pattern{0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            // The second half of the bar repeats the pattern an octave higher: over root 60 it
            // plays 60, 64, 67, 64, then 72, 76, 79, 76.
            const int note = tones[static_cast<size_t>(pattern[static_cast<size_t>(e)])] + (e >= 4 ? 12 : 0);
            w.Note(barStart + beat * 0.5f * static_cast<float>(e), beat * 0.55f, Hertz(note), 0.14f,
                   {1.0f, 0.3f}, 0.004f, 0.06f, 3.5f);
        }
        // A melody on chord tones, with a rest now and then.
        for (int b = 0; b < kBeatsPerBar; ++b) {
            // All melody choices draw from one seeded generator in a fixed order, so adding,
            // dropping or moving a draw changes every later note of the song.
            if (melody.Value() < 0.2f) continue;
            const int pick = melody.Range(0, 4);
            // The melody lies an octave above the chord, and the fourth pick is the root one
            // octave higher still: over root 60 the choices are 72, 76, 79 and 84.
            const int note = (pick < 3 ? tones[static_cast<size_t>(pick)] : chord.root + 12) + 12;
            const bool split = melody.Value() < 0.35f;
            const float start = barStart + beat * static_cast<float>(b);
            w.Note(start, beat * (split ? 0.45f : 0.9f), Hertz(note), 0.22f, {1.0f, 0.45f, 0.2f}, 0.01f,
                   0.08f, 1.2f);
            if (split)
                w.Note(start + beat * 0.5f, beat * 0.45f,
                       Hertz(tones[static_cast<size_t>(melody.Range(0, 3))] + 12), 0.2f, {1.0f, 0.45f, 0.2f},
                       0.01f, 0.08f, 1.2f);
        }
        // Skips the rest of the bar, so a part meant for songs without drums belongs above this
        // line.
        if (!song.drums) continue;
        for (int b = 0; b < kBeatsPerBar; ++b) {
            const float start = barStart + beat * static_cast<float>(b);
            if (b % 2 == 0) {
                w.Glide(start, 0.2f, 120.0f, 42.0f, 0.9f);
            } else {
                // The beat index stays below 8, so bar * 8 + b differs for each of these hits in a
                // song and no two share a seed.
                w.Noise(start, 0.16f, 0.35f, 0.55f, 20.0f, song.seed + static_cast<uint64_t>(bar * 8 + b));
            }
            for (int half : {0, 1})
                w.Noise(start + beat * 0.5f * static_cast<float>(half), 0.035f, 0.1f, 0.95f, 110.0f,
                        song.seed * 31u + static_cast<uint64_t>(bar * 16 + b * 2 + half));
        }
    }
    return w.FinishSamples(true, 0.5f);
}

// On a thread of its own: the game asks for every song while its first scene is built, and
// composing them there would hold up the first frame.
AudioClipPtr ComposeInBackground(const Song& song) {
    // The song is captured by value, since the record passed in is a temporary that does not
    // outlive the call.
    return std::make_shared<const AudioClip>(
        song.name, kRate, SampleWriter::SamplesIn(kRate, SecondsOf(song)), [song] { return Compose(song); });
}

}  // namespace

AudioClipPtr GameMusic::Menu() {
    static const AudioClipPtr clip = ComposeInBackground(
        {"menu music", 100.0f, {{{60, false}, {55, false}, {57, true}, {53, false}}}, true, 5});
    return clip;
}

AudioClipPtr GameMusic::Driving() {
    static const AudioClipPtr clip = ComposeInBackground(
        {"driving music", 124.0f, {{{57, true}, {53, false}, {60, false}, {55, false}}}, true, 9});
    return clip;
}

AudioClipPtr GameMusic::Calm() {
    static const AudioClipPtr clip = ComposeInBackground(
        {"calm music", 84.0f, {{{52, true}, {48, false}, {55, false}, {50, false}}}, false, 13});
    return clip;
}

AudioClipPtr GameMusic::Evening() {
    static const AudioClipPtr clip = ComposeInBackground(
        {"evening music", 92.0f, {{{53, false}, {57, true}, {50, true}, {55, false}}}, true, 17});
    return clip;
}

}  // namespace engine
