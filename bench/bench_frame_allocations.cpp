// Heap allocations per frame of a steady scene: updating components, routines waiting in every way,
// and delayed calls that reschedule themselves. A steady frame should allocate nothing, neither
// through operator new nor by Bullet's pool taking more memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace {

// Builds one world, lets it settle for the warm-up frames, then takes the allocation counters
// before and after a fixed run of frames and prints the difference. The scene's components keep
// themselves busy without help from main: patrols loop in coroutines and reminders reschedule from
// their own callbacks. Both keep tallies, which the scene later checks against the world's counts
// of running routines and pending calls, since a low figure means little if the work has stopped.
// The timed benchmark runs on the same scene, but only after the counting is done.
constexpr int kUpdatingComponents = 10'000;
constexpr int kPatrolsPerWait = 100;
constexpr int kReminders = 100;  // three self-rescheduling calls each
constexpr int kWarmUpFrames = 300;
constexpr int kCountedFrames = 600;

// Updating components between them covering the three per-frame phases.
class Wheel final : public engine::Component {
public:
    void FixedUpdate() override { angularVelocity *= 0.99f; }
    void Update() override { angle += angularVelocity; }

private:
    float angle = 0.0f;
    float angularVelocity = 3.0f;
};

class Lamp final : public engine::Component {
public:
    // Settles instead of growing: 0, 1, 0.5, 0.75, 0.625 and on towards 2/3.
    void Update() override { brightness = 1.0f - brightness * 0.5f; }

private:
    float brightness = 0.0f;
};

class Mirror final : public engine::Component {
public:
    // Covers a tenth of the remaining distance to 0.2 each frame: 0, 0.02, 0.038.
    void LateUpdate() override { tilt += (0.2f - tilt) * 0.1f; }

private:
    float tilt = 0.0f;
};

// Loops forever on one kind of wait.
class Patrol final : public engine::Component {
public:
    enum class Wait { ScaledSeconds, RealSeconds, Condition, NextFrame };
    // Read afresh on each lap, so a value assigned after AddComponent takes effect by the next lap
    // at the latest.
    Wait wait = Wait::NextFrame;
    uint64_t laps = 0;

    void Start() override { StartCoroutine(Loop()); }

private:
    engine::Routine Loop() {
        // Must not end: AllGoing expects one running routine for each patrol.
        while (true) {
            switch (wait) {
                case Wait::ScaledSeconds:
                    co_await engine::WaitForSeconds(0.25f);
                    break;
                case Wait::RealSeconds:
                    co_await engine::WaitForSecondsRealtime(0.1f);
                    break;
                case Wait::Condition:
                    // Holds on frames whose count divides by three, such as 300 and 303.
                    co_await engine::WaitUntil([this] { return world().time().frameCount() % 3 == 0; });
                    break;
                case Wait::NextFrame:
                    co_await engine::NextFrame{};
                    break;
            }
            // Reached only after a wait has finished, so a lap above zero proves that the routine
            // was resumed.
            ++laps;
        }
    }
};

// Three named calls that schedule themselves again each time they fire.
class Reminder final : public engine::Component {
public:
    float period = 0.5f;
    uint64_t reminders = 0;

    // Calls each method directly, so the tally already stands at 3 before any delayed call has
    // fired.
    void Start() override {
        Honk();
        Blink();
        Chime();
    }

private:
    void Honk() {
        ++reminders;
        // Scheduled from inside the call itself, which keeps one Honk pending between firings; the
        // other two do the same at half and double the period.
        Invoke("Honk", period, [this] { Honk(); });
    }
    void Blink() {
        ++reminders;
        Invoke("Blink", period * 0.5f, [this] { Blink(); });
    }
    void Chime() {
        ++reminders;
        Invoke("Chime", period * 2.0f, [this] { Chime(); });
    }
};

struct SteadyScene {
    bench::BenchWorld bench;
    std::vector<Patrol*> patrols;
    std::vector<Reminder*> reminders;

    SteadyScene() {
        engine::World& world = bench.world();
        for (int i = 0; i < kUpdatingComponents; ++i) {
            engine::GameObject& object = world.CreateObject("Prop");
            // Deals the types out in turn: 3334 wheels, 3333 lamps and 3333 mirrors.
            switch (i % 3) {
                case 0:
                    object.AddComponent<Wheel>();
                    break;
                case 1:
                    object.AddComponent<Lamp>();
                    break;
                case 2:
                    object.AddComponent<Mirror>();
                    break;
            }
        }
        for (Patrol::Wait wait : {Patrol::Wait::ScaledSeconds, Patrol::Wait::RealSeconds,
                                  Patrol::Wait::Condition, Patrol::Wait::NextFrame}) {
            for (int i = 0; i < kPatrolsPerWait; ++i) {
                Patrol& patrol = world.CreateObject("Patrol").AddComponent<Patrol>();
                patrol.wait = wait;
                patrols.push_back(&patrol);
            }
        }
        for (int i = 0; i < kReminders; ++i) {
            Reminder& reminder = world.CreateObject("Reminder").AddComponent<Reminder>();
            // Periods run from 0.2 to 1.19 seconds, so the reminders drift apart instead of all
            // firing on the same frames.
            reminder.period = 0.2f + 0.01f * static_cast<float>(i);
            reminders.push_back(&reminder);
        }
    }

    // True when every routine and delayed call is still going and each has come round at least once.
    bool AllGoing() {
        const bool patrolling =
            std::all_of(patrols.begin(), patrols.end(), [](const Patrol* p) { return p->laps > 0; });
        // Start accounts for the first three, so a fourth must come from a delayed call.
        const bool reminding = std::all_of(reminders.begin(), reminders.end(),
                                           [](const Reminder* r) { return r->reminders > 3; });
        engine::World& world = bench.world();
        // Exact equality, here 400 routines and 300 calls, catches one that was lost as well as
        // one scheduled twice.
        return patrolling && reminding && world.routines().RunningCount() == patrols.size() &&
               world.delayedCalls().PendingCount() == 3 * reminders.size();
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    SteadyScene scene;
    scene.bench.Frames(kWarmUpFrames);
    const bench::AllocationCounts before = bench::AllocationCounts::Now();
    scene.bench.Frames(kCountedFrames);
    const bench::AllocationCounts after = bench::AllocationCounts::Now();
    // Checked after the second snapshot, so the check itself adds nothing to the count, and before
    // the benchmark runs further frames.
    const bool going = scene.AllGoing();

    // Registered only now, which keeps the benchmark library's own allocations out of the counted
    // frames.
    benchmark::RegisterBenchmark("world_frame/steady_scene", [&scene](benchmark::State& state) {
        for (auto _ : state) scene.bench.Frames(1);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf(
        "\nsteady scene: %d updating components, %zu routines waiting, %zu delayed calls pending: %s\n",
        kUpdatingComponents, scene.patrols.size(), 3 * scene.reminders.size(),
        going ? "all going" : "FAIL, not all going");
    std::printf("allocations per frame over %d frames after %d of warm-up (goal 0):\n", kCountedFrames,
                kWarmUpFrames);
    // The total stands beside the average because rare allocations nearly vanish in it: one in 600
    // frames prints as 0.002.
    std::printf("  operator new:     %.3f (%llu in all)\n",
                static_cast<double>(after.news - before.news) / kCountedFrames,
                static_cast<unsigned long long>(after.news - before.news));
    std::printf("  Bullet pool refills: %.3f (%llu in all)\n",
                static_cast<double>(after.bullet - before.bullet) / kCountedFrames,
                static_cast<unsigned long long>(after.bullet - before.bullet));
    return 0;
}
