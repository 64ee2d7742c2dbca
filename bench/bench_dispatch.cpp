// Per-frame dispatch of updating components against the plainest loop that does the same work: a
// vector of base pointers calling one virtual operation each. A frame of the world should cost at
// most 1.5 times that loop, and components without per-frame work should cost nothing: the world
// without them is laid out in memory as if they were there, so that the comparison weighs dispatch
// and not cache footprint.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "BenchWorld.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace {

// An updating component; Tick does the same work as Update, for the plain loop.
class Ticking : public engine::Component {
public:
    virtual void Tick() = 0;
    uint32_t ticks = 0;
};

class Odometer final : public Ticking {
public:
    void Update() override { Drive(); }
    void Tick() override { Drive(); }

private:
    void Drive() {
        ++ticks;
        distance += 0.25f;
    }
    float distance = 0.0f;
};

class Indicator final : public Ticking {
public:
    void Update() override { Blink(); }
    void Tick() override { Blink(); }

private:
    void Blink() {
        if (++ticks % 30 == 0) lit = !lit;
    }
    bool lit = false;
};

class FuelGauge final : public Ticking {
public:
    void Update() override { Settle(); }
    void Tick() override { Settle(); }

private:
    void Settle() {
        ++ticks;
        needle += (target - needle) * 0.1f;
    }
    float needle = 0.0f;
    float target = 1.0f;
};

// Overrides no per-frame operation, only a start-up one.
class Signpost final : public engine::Component {
public:
    void Start() override { shown = true; }

private:
    bool shown = false;
};

// A world whose components were created in a shuffled order of their types, and its updating
// components as base pointers in that same order.
struct Scene {
    bench::BenchWorld bench;
    // Where idle objects go when they are kept out of the scene's world: made in step with the
    // scene's own, they leave its objects as far apart in memory as idle neighbours would.
    std::unique_ptr<bench::BenchWorld> elsewhere;
    std::vector<Ticking*> ticking;

    int Frames(int count) {
        bench.Frames(count);
        return count;
    }
    int RawLoops(int count) {
        for (int i = 0; i < count; ++i) {
            for (Ticking* component : ticking) component->Tick();
            benchmark::ClobberMemory();
        }
        return count;
    }
    uint64_t TotalTicks() const {
        uint64_t total = 0;
        for (const Ticking* component : ticking) total += component->ticks;
        return total;
    }
};

enum class IdlePlace { SameWorld, OtherWorld };

std::unique_ptr<Scene> MakeScene(int updating, int idle, IdlePlace place = IdlePlace::SameWorld) {
    enum Kind { kOdometer, kIndicator, kFuelGauge, kSignpost };
    std::vector<Kind> kinds;
    for (int i = 0; i < updating; ++i) kinds.push_back(static_cast<Kind>(i % 3));
    kinds.insert(kinds.end(), static_cast<size_t>(idle), kSignpost);
    std::mt19937 random(20240611);
    std::shuffle(kinds.begin(), kinds.end(), random);

    auto scene = std::make_unique<Scene>();
    if (place == IdlePlace::OtherWorld) scene->elsewhere = std::make_unique<bench::BenchWorld>();
    for (Kind kind : kinds) {
        bench::BenchWorld& home = kind == kSignpost && scene->elsewhere ? *scene->elsewhere : scene->bench;
        engine::GameObject& object = home.world().CreateObject("Prop");
        switch (kind) {
            case kOdometer:
                scene->ticking.push_back(&object.AddComponent<Odometer>());
                break;
            case kIndicator:
                scene->ticking.push_back(&object.AddComponent<Indicator>());
                break;
            case kFuelGauge:
                scene->ticking.push_back(&object.AddComponent<FuelGauge>());
                break;
            case kSignpost:
                object.AddComponent<Signpost>();
                break;
        }
    }
    scene->Frames(2);  // awake and started
    return scene;
}

void RegisterFrames(const char* name, Scene& scene) {
    benchmark::RegisterBenchmark(name, [&scene](benchmark::State& state) {
        for (auto _ : state) scene.Frames(1);
    })->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    std::unique_ptr<Scene> full = MakeScene(10'000, 0);
    std::unique_ptr<Scene> mixed = MakeScene(1'000, 9'000);
    std::unique_ptr<Scene> spread = MakeScene(1'000, 9'000, IdlePlace::OtherWorld);
    std::unique_ptr<Scene> packed = MakeScene(1'000, 0);

    RegisterFrames("world_frame/10000_updating", *full);
    benchmark::RegisterBenchmark("raw_virtual_loop/10000", [&full](benchmark::State& state) {
        for (auto _ : state) full->RawLoops(1);
    })->Unit(benchmark::kMicrosecond);
    RegisterFrames("world_frame/1000_updating_9000_idle", *mixed);
    RegisterFrames("world_frame/1000_updating_spread_alike", *spread);
    RegisterFrames("world_frame/1000_updating_packed", *packed);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // A frame that skipped some components would look fast; make sure every one was updated.
    const uint64_t before = full->TotalTicks() + mixed->TotalTicks();
    full->Frames(1);
    mixed->Frames(1);
    const bool allUpdated = full->TotalTicks() + mixed->TotalTicks() - before == 11'000;

    constexpr int kRounds = 301;
    const double dispatch = bench::BenchWorld::MedianCostRatio([&] { return full->Frames(40); },
                                                               [&] { return full->RawLoops(40); }, kRounds);
    const double idle = bench::BenchWorld::MedianCostRatio([&] { return mixed->Frames(200); },
                                                           [&] { return spread->Frames(200); }, kRounds);
    const double footprint = bench::BenchWorld::MedianCostRatio([&] { return mixed->Frames(200); },
                                                                [&] { return packed->Frames(200); }, kRounds);
    std::printf("\nratios (median of %d interleaved rounds):\n", kRounds);
    std::printf("  every component updated once per frame: %s\n", allUpdated ? "OK" : "FAIL");
    std::printf("  world frame / raw virtual loop, 10000 updating:         %.2fx (goal <= 1.5x)\n", dispatch);
    std::printf("  1000 updating + 9000 idle / 1000 alone, laid out alike: %.2fx (goal <= 1.2x)\n", idle);
    std::printf(
        "    (against the 1000 packed closer in memory:            %.2fx, the difference being cache "
        "footprint)\n",
        footprint);
    return 0;
}
