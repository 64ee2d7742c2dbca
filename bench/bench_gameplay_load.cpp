// Loading "GamePlay" with sixty levels of generated content (20 career, 40 parking, cycled from the
// shipped levels under new names) and the shipped buses: wall time from the load request until the
// level has woken and started, the heap the scene holds once loaded, and how many objects it made.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchWorld.h"
#include "definitions/ContentLoader.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "scenes/GamePlayScene.h"

namespace {

constexpr int kCareerLevels = 20;
constexpr int kParkingLevels = 40;
constexpr int kRounds = 15;

// `count` levels cycled from `from`, each group named as the n-th level of its mode.
std::vector<trailbus::LevelDefinition> Cycled(const std::vector<trailbus::LevelDefinition>& from, int count,
                                              const std::string& prefix) {
    std::vector<trailbus::LevelDefinition> levels;
    for (int i = 0; i < count; ++i) {
        trailbus::LevelDefinition level = from[static_cast<size_t>(i) % from.size()];
        level.name = prefix + std::to_string(i + 1);
        levels.push_back(std::move(level));
    }
    return levels;
}

std::shared_ptr<const trailbus::GameContent> GeneratedContent() {
    engine::Log log;
    log.AddSink(engine::Log::StderrSink());
    trailbus::GameContent content = trailbus::ContentLoader::Load(TRAILBUS_CONTENT_DIR, log);
    content.career = Cycled(content.career, kCareerLevels, "CareerLevel");
    content.parking = Cycled(content.parking, kParkingLevels, "ParkingLevel");
    return std::make_shared<const trailbus::GameContent>(std::move(content));
}

// Bytes of the heap in use now.
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct Load {
    double seconds;
    double heapBytes;
    size_t objects;
};

// One load in a fresh world, measured from the request until the level has started.
Load LoadOnce(const std::shared_ptr<const trailbus::GameContent>& content, const char* mode, int level) {
    bench::BenchWorld bench;
    engine::World& world = bench.world();
    trailbus::GameContext::Scope context(world);
    trailbus::PrefsManager::SetGameMode(trailbus::GameMode::FromLiteral(mode));
    trailbus::PrefsManager::SetCurrentLevel(level);
    world.scenes().Register("GamePlay", trailbus::GamePlayScene::MakeBuilder(content));
    bench.Frames(1);

    const size_t objectsBefore = world.objectCount();
    const size_t heapBefore = HeapInUse();
    const auto begin = std::chrono::steady_clock::now();
    world.scenes().LoadScene("GamePlay");
    bench.Frames(2);  // built at the end of the first frame, woken and started in the second
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    return {elapsed.count(), static_cast<double>(HeapInUse()) - static_cast<double>(heapBefore),
            world.objectCount() - objectsBefore};
}

template <class Field>
double Median(std::vector<Load> loads, Field field) {
    std::sort(loads.begin(), loads.end(), [&](const Load& a, const Load& b) { return a.*field < b.*field; });
    return static_cast<double>(loads[loads.size() / 2].*field);
}

}  // namespace

int main() {
    const std::shared_ptr<const trailbus::GameContent> content = GeneratedContent();
    std::printf(
        "GamePlay load, %d career and %d parking levels and %zu buses of generated content, median of %d:\n",
        kCareerLevels, kParkingLevels, content->buses.size(), kRounds);
    struct Choice {
        const char* label;
        const char* mode;
        int level;
    };
    for (const Choice& choice :
         {Choice{"career level 3", "challange", 3}, Choice{"parking level 40", "parking", 40},
          Choice{"free level", "free", 1}}) {
        std::vector<Load> loads;
        for (int round = 0; round < kRounds; ++round)
            loads.push_back(LoadOnce(content, choice.mode, choice.level));
        std::printf("  %-17s %8.2f ms  %8.2f MB of heap  %6.0f objects\n", choice.label,
                    Median(loads, &Load::seconds) * 1e3, Median(loads, &Load::heapBytes) / (1024.0 * 1024.0),
                    Median(loads, &Load::objects));
    }
    return 0;
}
