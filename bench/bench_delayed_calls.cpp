// The per-frame cost of pending delayed calls that fall due steadily and are rescheduled, against a
// bare priority queue of (due time, sequence) doing the same pops and pushes: goal within 2x. Also
// checks the firing order, and how the cost per call grows from 10000 to 100000 pending calls with
// as many falling due each frame (a heap grows with the logarithm: about 1.25x, far below the 10x
// of a list walked in full).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <queue>
#include <random>
#include <string_view>
#include <vector>

#include "BenchWorld.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace {

constexpr std::array<std::string_view, 8> kNames = {"Honk",  "Blink",  "Refuel", "Wave",
                                                    "Spawn", "Bounce", "Remind", "Chime"};
constexpr size_t kCancelledNames = 4;  // the first four of kNames
constexpr int kCallsPerComponent = 100;

// Delays of the calls: a first one spread over the first seconds, then a steady period.
struct CallPlan {
    uint32_t name;
    float firstDelay;
    float period;
};

// Delays are stretched by `stretch`, so that ten times the calls with ten times the period fall
// due as often as before.
std::vector<CallPlan> MakePlans(int count, float stretch) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> first(0.05f * stretch, 3.0f * stretch),
        period(stretch, 3.0f * stretch);
    std::vector<CallPlan> plans;
    for (int i = 0; i < count; ++i) {
        plans.push_back({static_cast<uint32_t>(i % kNames.size()), first(random), period(random)});
    }
    return plans;
}

// Holds a share of the calls; each call reschedules itself with its own period when it fires.
class Beacon final : public engine::Component {
public:
    void ScheduleAll(const CallPlan* first, int count) {
        plans = first;
        for (int i = 0; i < count; ++i)
            Invoke(kNames[plans[i].name], plans[i].firstDelay, [this, i] { Fire(i); });
    }
    uint64_t fired = 0;

private:
    void Fire(int index) {
        ++fired;
        Invoke(kNames[plans[index].name], plans[index].period, [this, index] { Fire(index); });
    }
    const CallPlan* plans = nullptr;
};

// A world of beacons with no updating components, so that a frame costs what its delayed calls do.
struct CallWorld {
    bench::BenchWorld bench;
    std::vector<CallPlan> plans;
    std::vector<Beacon*> beacons;

    uint64_t Fired() const {
        uint64_t total = 0;
        for (const Beacon* beacon : beacons) total += beacon->fired;
        return total;
    }
    // Runs frames and returns the calls that fired in them.
    uint64_t Frames(int count) {
        const uint64_t before = Fired();
        bench.Frames(count);
        return Fired() - before;
    }
};

// Frames until every first call has fired and every cancelled entry has surfaced.
int WarmUpFrames(float stretch) {
    return static_cast<int>(4.0 * stretch / bench::BenchWorld::kFrameSeconds);
}

// `calls` pending; with `cancelHalf`, half of them are then cancelled by name.
std::unique_ptr<CallWorld> MakeCallWorld(int calls, float stretch, bool cancelHalf) {
    auto world = std::make_unique<CallWorld>();
    world->plans = MakePlans(calls, stretch);
    for (int offset = 0; offset < calls; offset += kCallsPerComponent) {
        Beacon& beacon = world->bench.world().CreateObject("Beacon").AddComponent<Beacon>();
        beacon.ScheduleAll(world->plans.data() + offset, kCallsPerComponent);
        world->beacons.push_back(&beacon);
    }
    if (cancelHalf) {
        for (Beacon* beacon : world->beacons) {
            for (size_t name = 0; name < kCancelledNames; ++name) beacon->CancelInvoke(kNames[name]);
        }
    }
    world->Frames(WarmUpFrames(stretch));
    return world;
}

// The same calls, kept in a bare priority queue and advanced by the same frames.
class BareQueue {
public:
    // Only the calls a world of these plans keeps once `cancelHalf` cancelled half of them.
    BareQueue(const std::vector<CallPlan>& plans, float stretch, bool cancelHalf) : plans_(plans) {
        for (uint32_t i = 0; i < plans.size(); ++i) {
            if (!cancelHalf || plans[i].name >= kCancelledNames)
                queue_.push({plans[i].firstDelay, nextSequence_++, i});
        }
        Frames(WarmUpFrames(stretch));
    }

    uint64_t Frames(int count) {
        uint64_t fired = 0;
        for (int frame = 0; frame < count; ++frame) {
            now_ += bench::BenchWorld::kFrameSeconds;
            while (!queue_.empty() && queue_.top().due <= now_) {
                const uint32_t call = queue_.top().call;
                queue_.pop();
                ++fired;
                queue_.push({now_ + plans_[call].period, nextSequence_++, call});
            }
        }
        benchmark::DoNotOptimize(fired);
        return fired;
    }

private:
    struct Entry {
        double due;
        uint64_t sequence;
        uint32_t call;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
    const std::vector<CallPlan>& plans_;
    std::priority_queue<Entry, std::vector<Entry>, Later> queue_;
    uint64_t nextSequence_ = 0;
    double now_ = 0.0;
};

// Records the order calls fire in and the (due time, order scheduled) each was given.
class OrderProbe final : public engine::Component {
public:
    struct Scheduled {
        double due;
        uint64_t sequence;
        const OrderProbe* owner;
        std::string_view name;
        bool cancelled = false;
    };
    struct Journal {
        std::vector<Scheduled> scheduled;  // by sequence
        std::vector<uint64_t> fired;       // sequences in firing order
    };

    void Schedule(Journal& journal, std::string_view name, float seconds, bool reschedules) {
        const uint64_t sequence = journal.scheduled.size();
        journal.scheduled.push_back({world().time().time() + seconds, sequence, this, name});
        Invoke(name, seconds, [this, &journal, name, seconds, reschedules, sequence] {
            journal.fired.push_back(sequence);
            if (reschedules) Schedule(journal, name, seconds * 0.5f, false);
        });
    }

    void Cancel(Journal& journal, std::string_view name) {
        std::vector<bool> fired(journal.scheduled.size(), false);
        for (uint64_t sequence : journal.fired) fired[sequence] = true;
        for (Scheduled& call : journal.scheduled) {
            if (call.owner == this && call.name == name && !fired[call.sequence]) call.cancelled = true;
        }
        CancelInvoke(name);
    }
};

// Many calls with equal due times from several components, some cancelled, some rescheduling
// from inside a call: exactly the calls not cancelled fire, in (due time, order scheduled) order.
bool FiresInDueThenScheduledOrder(size_t& callsChecked) {
    bench::BenchWorld bench;
    std::vector<OrderProbe*> probes;
    for (int i = 0; i < 6; ++i)
        probes.push_back(&bench.world().CreateObject("Probe").AddComponent<OrderProbe>());
    OrderProbe::Journal journal;
    constexpr std::array<float, 4> kDelays = {0.1f, 0.25f, 0.5f, 1.0f};
    std::mt19937 random(11);
    auto scheduleBatch = [&] {
        for (int i = 0; i < 300; ++i) {
            const size_t name = random() % kNames.size();
            probes[random() % probes.size()]->Schedule(journal, kNames[name],
                                                       kDelays[random() % kDelays.size()], name % 2 == 0);
        }
    };
    scheduleBatch();
    bench.Frames(7);
    scheduleBatch();
    probes[0]->Cancel(journal, kNames[1]);
    probes[3]->Cancel(journal, kNames[6]);
    bench.Frames(120);

    std::vector<OrderProbe::Scheduled> expected;
    for (const OrderProbe::Scheduled& call : journal.scheduled) {
        if (!call.cancelled) expected.push_back(call);
    }
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    callsChecked = journal.fired.size();
    const bool someCancelled = expected.size() < journal.scheduled.size();
    return someCancelled &&
           std::equal(expected.begin(), expected.end(), journal.fired.begin(), journal.fired.end(),
                      [](const OrderProbe::Scheduled& call, uint64_t sequence) {
                          return call.sequence == sequence;
                      });
}

template <class Frames>
void RegisterFrames(const char* name, Frames frames) {
    benchmark::RegisterBenchmark(name, [frames](benchmark::State& state) {
        uint64_t fired = 0;
        for (auto _ : state) fired += frames(1);
        state.counters["calls/frame"] =
            benchmark::Counter(static_cast<double>(fired), benchmark::Counter::kAvgIterations);
    })->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    std::unique_ptr<CallWorld> halfCancelled = MakeCallWorld(10'000, 1.0f, true);
    BareQueue bare(halfCancelled->plans, 1.0f, true);
    std::unique_ptr<CallWorld> small = MakeCallWorld(10'000, 1.0f, false);
    std::unique_ptr<CallWorld> large = MakeCallWorld(100'000, 10.0f, false);
    BareQueue bareSmall(small->plans, 1.0f, false);
    BareQueue bareLarge(large->plans, 10.0f, false);

    RegisterFrames("world_frame/10000_pending_5000_cancelled",
                   [&](int n) { return halfCancelled->Frames(n); });
    RegisterFrames("priority_queue/same_5000_calls", [&](int n) { return bare.Frames(n); });
    RegisterFrames("world_frame/10000_pending", [&](int n) { return small->Frames(n); });
    RegisterFrames("world_frame/100000_pending", [&](int n) { return large->Frames(n); });
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    size_t callsChecked = 0;
    const bool ordered = FiresInDueThenScheduledOrder(callsChecked);

    constexpr int kRounds = 201;
    const double versusQueue = bench::BenchWorld::MedianCostRatio([&] { return halfCancelled->Frames(30); },
                                                                  [&] { return bare.Frames(30); }, kRounds);
    const double growth = bench::BenchWorld::MedianCostRatio([&] { return large->Frames(30); },
                                                             [&] { return small->Frames(30); }, kRounds);
    const double bareGrowth = bench::BenchWorld::MedianCostRatio(
        [&] { return bareLarge.Frames(30); }, [&] { return bareSmall.Frames(30); }, kRounds);
    std::printf("\nratios (median of %d interleaved rounds, cost per call fired):\n", kRounds);
    std::printf("  calls fire in (due time, order scheduled) order: %s (%zu calls)\n",
                ordered ? "OK" : "FAIL", callsChecked);
    std::printf("  world frame / bare priority queue, 5000 live of 10000:  %.2fx (goal <= 2x)\n",
                versusQueue);
    std::printf(
        "  100000 pending / 10000 pending:                         %.2fx (log ratio %.2fx, goal well under "
        "10x)\n",
        growth, std::log(100000.0) / std::log(10000.0));
    std::printf("    (the bare priority queue grows by %.2fx over the same range)\n", bareGrowth);
    return 0;
}
