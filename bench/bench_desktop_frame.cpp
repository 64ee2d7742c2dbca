// Frames of the desktop window at 1280x720: how many per second, how long they take (median and
// tail), and where the time goes (logic, physics, rendering, UI, presenting). A frame that only
// clears the window and presents it runs in the same process, round for round alternating with the
// level's frames, as the reference the level is measured against (goal: within 4x of it), so that
// a shared, busy machine weighs on both alike. Run it under a display, e.g.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_desktop_frame [--scene demo] [--rounds
//   N]
// Not a test: it prints figures and always exits 0 once the window opened.
#include "definitions/ContentLoader.h"
#include "engine/backends/desktop/DesktopLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsStore.h"
#include "game/state/GameContext.h"
#include "scenes/GamePlayScene.h"

#if __has_include("DemoScene.h")
#include "DemoScene.h"
#define BENCH_HAS_DEMO_SCENE 1
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kFramesPerRound = 60;
constexpr int kWarmUpFrames = 240;  // the level's intro has typed its objective by then

struct Samples {
    std::vector<engine::FrameTimings> frames;

    double Percentile(double fraction) const {
        std::vector<double> totals;
        for (const auto& f : frames) totals.push_back(f.total);
        std::sort(totals.begin(), totals.end());
        return totals[std::min(totals.size() - 1,
                               static_cast<size_t>(fraction * static_cast<double>(totals.size())))];
    }
    double Sum(double engine::FrameTimings::*part) const {
        return std::accumulate(frames.begin(), frames.end(), 0.0,
                               [part](double sum, const auto& f) { return sum + f.*part; });
    }
    double FramesPerSecond() const {
        return static_cast<double>(frames.size()) / Sum(&engine::FrameTimings::total);
    }

    void Print(const char* name) const {
        std::printf("%-22s %8.1f fps   median %6.2f ms   p90 %6.2f ms   p99 %6.2f ms   worst %6.2f ms\n",
                    name, FramesPerSecond(), Percentile(0.5) * 1e3, Percentile(0.9) * 1e3,
                    Percentile(0.99) * 1e3, Percentile(1.0) * 1e3);
    }
    void PrintShares() const {
        const double total = Sum(&engine::FrameTimings::total);
        const auto share = [&](double engine::FrameTimings::*part) { return 100.0 * Sum(part) / total; };
        std::printf(
            "%-22s logic %5.1f %%   physics %5.1f %%   rendering %5.1f %%   UI %5.1f %%   present %5.1f %%\n",
            "  share of frame time", share(&engine::FrameTimings::logic),
            share(&engine::FrameTimings::physics), share(&engine::FrameTimings::render),
            share(&engine::FrameTimings::ui), share(&engine::FrameTimings::present));
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string scene = "gameplay";
    int rounds = 10;
    int multisamples = engine::DesktopOptions{}.multisamples;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--scene") == 0) scene = argv[i + 1];
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--multisamples") == 0) multisamples = std::max(0, std::atoi(argv[i + 1]));
    }
    setenv("SDL_AUDIODRIVER", "dummy",
           0);  // the figures are about drawing, and a silent machine needs no sound card

    engine::Log log;
    log.AddSink([](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Info)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    auto prefs = engine::PrefsStore::InMemory(log);
    engine::World world(log, *prefs);
    trailbus::GameContext::Scope context(world);
    if (scene == "demo") {
#ifdef BENCH_HAS_DEMO_SCENE
        desktop_testing::DemoScene::Build(world);
#else
        std::fprintf(stderr, "this build has no demo scene; link desktop_demo or use --scene gameplay\n");
        return 2;
#endif
    } else {
        world.scenes().Register(
            "GamePlay", trailbus::GamePlayScene::MakeBuilder(std::make_shared<const trailbus::GameContent>(
                            trailbus::ContentLoader::Load(TRAILBUS_CONTENT_DIR, world.log()))));
        world.scenes().LoadScene("GamePlay");
    }

    engine::DesktopOptions options;
    options.paced = false;
    options.fixedFrameSeconds = 1.0 / 60.0;
    options.multisamples = multisamples;
    engine::DesktopLoop loop(world, options);
    if (!loop.Open()) return 1;

    for (int i = 0; i < kWarmUpFrames; ++i) loop.RunFrame();
    world.input().SetAxis(engine::kAxisThrottle, 1.0f);  // the bus drives for the rest of the run

    Samples level;
    Samples reference;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < kFramesPerRound; ++i) {
            loop.RunFrame();
            level.frames.push_back(loop.lastFrame());
        }
        for (int i = 0; i < kFramesPerRound; ++i) {
            loop.RunEmptyFrame();
            reference.frames.push_back(loop.lastFrame());
        }
    }

    std::printf("desktop frame at %dx%d, scene %s, %u cores, OpenGL on %s\n", loop.windowSize().x,
                loop.windowSize().y, scene.c_str(), std::thread::hardware_concurrency(),
                loop.rendererName().c_str());
    std::printf("%d rounds of %d level frames and %d clear-and-present frames\n", rounds, kFramesPerRound,
                kFramesPerRound);
    level.Print("level frame");
    level.PrintShares();
    reference.Print("clear-and-present");
    std::printf("level / reference (median): %.2fx (goal: at most 4x)\n",
                level.Percentile(0.5) / reference.Percentile(0.5));
    std::printf("level frames per second: %.1f (goal: at least 60 on a many-core machine)\n",
                level.FramesPerSecond());
    return 0;
}
