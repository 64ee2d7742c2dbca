#pragma once

// What the benchmark programs share: a headless world run in frames of 1/60 s, and a comparison of
// two timings that holds up on a machine busy with other work.
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"

namespace bench {

// A world with an in-memory store whose log goes to stderr, so that a benchmark tripping a warning
// or an error is noticed.
class BenchWorld {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    BenchWorld() : prefs_(engine::PrefsStore::InMemory(log_)), world_(log_, *prefs_) {
        log_.AddSink(engine::Log::StderrSink());
    }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    engine::World& world() { return world_; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world_.RunFrame(kFrameSeconds);
    }

    // The median over `rounds` of a's cost per unit over b's. Each callable does a chunk of work and
    // returns how many units it did (frames, calls); a and b take turns, so that load from other
    // programs weighs on both alike.
    template <class A, class B>
    static double MedianCostRatio(A&& a, B&& b, int rounds) {
        std::vector<double> ratios;
        ratios.reserve(static_cast<size_t>(rounds));
        for (int round = 0; round < rounds; ++round) {
            const double costA = SecondsPerUnit(a);
            const double costB = SecondsPerUnit(b);
            ratios.push_back(costA / costB);
        }
        std::nth_element(ratios.begin(), ratios.begin() + rounds / 2, ratios.end());
        return ratios[static_cast<size_t>(rounds / 2)];
    }

private:
    template <class Work>
    static double SecondsPerUnit(Work& work) {
        const auto begin = std::chrono::steady_clock::now();
        const double units = static_cast<double>(work());
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
        return elapsed.count() / units;
    }

    engine::Log log_;
    std::unique_ptr<engine::PrefsStore> prefs_;
    engine::World world_;
};

}  // namespace bench
