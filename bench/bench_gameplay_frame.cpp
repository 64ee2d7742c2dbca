// The "GamePlay" scene built for career level 3, the bus driving:
// logic and physics time per frame, simulated seconds per wall-clock second of a scripted level,
// and heap allocations per frame while driving.
#include <chrono>
#include <cmath>
#include <cstdio>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "definitions/ContentLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/level/GameObjectsContainer.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "scenes/GamePlayScene.h"

namespace {

constexpr int kObjectiveFrames = 420;  // the objective is typed and closed within seven seconds
constexpr int kDrivingFrames = 600;
constexpr int kLevelFrames = 3600;  // one minute of the level

// Career level 3 loaded and its objective closed, the bus about to drive.
struct DrivingLevel {
    bench::BenchWorld bench;
    trailbus::GameContext::Scope context{bench.world()};
    int frame = 0;

    DrivingLevel() {
        trailbus::PrefsManager::SetGameMode(trailbus::GameMode::Career());
        trailbus::PrefsManager::SetLevelMode(0);
        trailbus::PrefsManager::SetCurrentLevel(3);
        engine::World& world = bench.world();
        world.scenes().Register(
            "GamePlay", trailbus::GamePlayScene::MakeBuilder(std::make_shared<const trailbus::GameContent>(
                            trailbus::ContentLoader::Load(TRAILBUS_CONTENT_DIR, world.log()))));
        world.scenes().LoadScene("GamePlay");
        bench.Frames(1);
        bench.Frames(kObjectiveFrames);
    }

    // A slow weave down the track at full throttle.
    void Drive(int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            bench.world().input().SetAxis(engine::kAxisThrottle, 1.0f);
            bench.world().input().SetAxis(engine::kAxisSteer, 0.1f * std::sin(frame / 90.0f));
            bench.Frames(1);
        }
    }
};

double Seconds(std::chrono::steady_clock::duration elapsed) {
    return std::chrono::duration<double>(elapsed).count();
}

}  // namespace

int main() {
    // Whole frames, and physics steps alone on the same scene, while driving.
    DrivingLevel level;
    level.Drive(60);
    const bench::AllocationCounts before = bench::AllocationCounts::Now();
    int framesThatAllocated = 0;
    std::chrono::steady_clock::duration driving{};
    for (int i = 0; i < kDrivingFrames; ++i) {
        const bench::AllocationCounts frameBefore = bench::AllocationCounts::Now();
        const auto frameBegin = std::chrono::steady_clock::now();
        level.Drive(1);
        driving += std::chrono::steady_clock::now() - frameBegin;
        const bench::AllocationCounts frameAfter = bench::AllocationCounts::Now();
        if (frameAfter.news != frameBefore.news || frameAfter.bullet != frameBefore.bullet)
            ++framesThatAllocated;
    }
    const double frameSeconds = Seconds(driving) / kDrivingFrames;
    const bench::AllocationCounts after = bench::AllocationCounts::Now();

    constexpr int kSteps = 500;
    auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) level.bench.world().physics().Step(0.02f);
    const double stepSeconds = Seconds(std::chrono::steady_clock::now() - begin) / kSteps;
    const double physicsPerFrame = stepSeconds * (1.0 / 60.0) / 0.02;  // 5 steps in 6 frames

    // A scripted level from load to one minute of play.
    begin = std::chrono::steady_clock::now();
    {
        DrivingLevel scripted;
        scripted.Drive(kLevelFrames - kObjectiveFrames);
    }
    const double levelWall = Seconds(std::chrono::steady_clock::now() - begin);

    std::printf("GamePlay, career level 3 driving:\n");
    std::printf("  frame:              %8.1f us\n", frameSeconds * 1e6);
    std::printf("  physics per frame:  %8.1f us (%.1f us per step)\n", physicsPerFrame * 1e6,
                stepSeconds * 1e6);
    std::printf("  logic per frame:    %8.1f us (frame less physics)\n",
                (frameSeconds - physicsPerFrame) * 1e6);
    std::printf("  simulated / wall:   %8.0f x real time over %d s of play (goal at least 500 x)\n",
                kLevelFrames / 60.0 / levelWall, kLevelFrames / 60);
    std::printf("allocations per driving frame over %d frames (goal 0):\n", kDrivingFrames);
    std::printf("  operator new:       %.3f (%llu in all)\n",
                static_cast<double>(after.news - before.news) / kDrivingFrames,
                static_cast<unsigned long long>(after.news - before.news));
    std::printf("  Bullet pool refills: %.3f (%llu in all)\n",
                static_cast<double>(after.bullet - before.bullet) / kDrivingFrames,
                static_cast<unsigned long long>(after.bullet - before.bullet));
    std::printf("  frames that allocated: %d of %d (the drive picks up coins and first touches the mud)\n",
                framesThatAllocated, kDrivingFrames);
    return 0;
}
