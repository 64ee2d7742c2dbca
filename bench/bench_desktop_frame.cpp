// Frames of the desktop window at 1280x720: how many per second, how long they take (median and
// tail), and where the time goes (logic, physics, rendering, UI, presenting). A frame that only
// clears the window and presents it runs in the same process, round for round alternating with the
// level's frames, as the reference the level is measured against (goal: within 4x of it), so that
// a shared, busy machine weighs on both alike. On a software rasteriser (Mesa's llvmpipe) the run is
// repeated with 4 and with 2 rasteriser threads (LP_NUM_THREADS), each in a process of its own, as a
// machine with fewer cores would draw it (goal: 60 frames per second with 4). Run it under a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_desktop_frame [--scene demo]
//       [--rounds N] [--multisamples N] [--rasteriser-threads N] [--path full|light] [--career N]
//       [--screenshot FILE]
// The game's scene plays the free level, or career level N; the screenshot is of the last level frame.
// Not a test: it prints figures and always exits 0 once the window opened.
#include "definitions/ContentLoader.h"
#include "engine/backends/desktop/DesktopLoop.h"
#include "engine/backends/desktop/scene/RenderProfile.h"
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

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <numeric>
#include <optional>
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

// Processor time of this thread and of the whole process (the rasteriser's threads too), in seconds:
// what a frame costs whatever else the machine runs.
struct CpuClock {
    double thread = 0.0;
    double process = 0.0;

    static CpuClock Now() { return {Seconds(CLOCK_THREAD_CPUTIME_ID), Seconds(CLOCK_PROCESS_CPUTIME_ID)}; }
    CpuClock& operator+=(const CpuClock& other) {
        thread += other.thread;
        process += other.process;
        return *this;
    }
    CpuClock operator-(const CpuClock& other) const {
        return {thread - other.thread, process - other.process};
    }

private:
    static double Seconds(clockid_t clock) {
        timespec now{};
        clock_gettime(clock, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
};

struct Settings {
    std::string scene = "gameplay";
    int rounds = 10;
    int multisamples = engine::DesktopOptions{}.multisamples;
    int rasteriserThreads = 0;  // 0: the driver's choice
    engine::DesktopOptions::RenderPath path = engine::DesktopOptions::RenderPath::Automatic;
    bool summaryOnly = false;  // one line for the run that started this one
    int careerLevel = 0;       // 0: the free level
    std::string screenshot;    // of the last level frame, when given
};

struct Summary {
    double levelMedian = 0.0;  // seconds
    double referenceMedian = 0.0;
    double levelFps = 0.0;
    CpuClock levelCpu;  // per frame
    CpuClock referenceCpu;
    bool software = false;
};

// The "summary" line a repeated run prints, and the run that started it reads.
constexpr const char* kSummaryFormat = "summary %lf %lf %lf %lf %lf %lf %lf\n";

std::optional<Summary> Measure(const Settings& settings) {
    if (settings.rasteriserThreads > 0)
        setenv("LP_NUM_THREADS", std::to_string(settings.rasteriserThreads).c_str(), 1);
    engine::Log log;
    log.AddSink([](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Info)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    auto prefs = engine::PrefsStore::InMemory(log);
    engine::World world(log, *prefs);
    trailbus::GameContext::Scope context(world);
    if (settings.scene == "demo") {
#ifdef BENCH_HAS_DEMO_SCENE
        desktop_testing::DemoScene::Build(world);
#else
        std::fprintf(stderr, "this build has no demo scene; link desktop_demo or use --scene gameplay\n");
        return std::nullopt;
#endif
    } else {
        if (settings.careerLevel > 0) {
            prefs->SetString("Mode", "challange");
            prefs->SetInt("LEVEL", settings.careerLevel);
            prefs->SetInt("UNLOCKLEVEL", settings.careerLevel);
        }
        world.scenes().Register(
            "GamePlay", trailbus::GamePlayScene::MakeBuilder(std::make_shared<const trailbus::GameContent>(
                            trailbus::ContentLoader::Load(TRAILBUS_CONTENT_DIR, world.log()))));
        world.scenes().LoadScene("GamePlay");
    }

    engine::DesktopOptions options;
    options.paced = false;
    options.fixedFrameSeconds = 1.0 / 60.0;
    options.multisamples = settings.multisamples;
    options.renderPath = settings.path;
    engine::DesktopLoop loop(world, options);
    if (!loop.Open()) return std::nullopt;

    for (int i = 0; i < kWarmUpFrames; ++i) loop.RunFrame();
    world.input().SetAxis(engine::kAxisThrottle, 1.0f);  // the bus drives for the rest of the run

    Samples level;
    Samples reference;
    CpuClock levelCpu;
    CpuClock referenceCpu;
    for (int round = 0; round < settings.rounds; ++round) {
        const CpuClock levelStart = CpuClock::Now();
        for (int i = 0; i < kFramesPerRound; ++i) {
            if (!settings.screenshot.empty() && round + 1 == settings.rounds && i + 1 == kFramesPerRound)
                loop.RequestScreenshot(settings.screenshot);
            loop.RunFrame();
            level.frames.push_back(loop.lastFrame());
        }
        const CpuClock referenceStart = CpuClock::Now();
        levelCpu += referenceStart - levelStart;
        for (int i = 0; i < kFramesPerRound; ++i) {
            loop.RunEmptyFrame();
            reference.frames.push_back(loop.lastFrame());
        }
        referenceCpu += CpuClock::Now() - referenceStart;
    }
    const double frames = static_cast<double>(settings.rounds * kFramesPerRound);
    const Summary summary{level.Percentile(0.5),
                          reference.Percentile(0.5),
                          level.FramesPerSecond(),
                          {levelCpu.thread / frames, levelCpu.process / frames},
                          {referenceCpu.thread / frames, referenceCpu.process / frames},
                          engine::RenderProfile::IsSoftwareRasteriser(loop.rendererName())};
    if (settings.summaryOnly) return summary;

    const std::string levelName = settings.careerLevel > 0
                                      ? "career level " + std::to_string(settings.careerLevel)
                                      : std::string("the free level");
    std::printf("desktop frame at %dx%d, scene %s (%s), %u cores, OpenGL on %s\n", loop.windowSize().x,
                loop.windowSize().y, settings.scene.c_str(), levelName.c_str(),
                std::thread::hardware_concurrency(), loop.rendererName().c_str());
    std::printf("%d rounds of %d level frames and %d clear-and-present frames\n", settings.rounds,
                kFramesPerRound, kFramesPerRound);
    level.Print("level frame");
    level.PrintShares();
    reference.Print("clear-and-present");
    std::printf("level / reference (median): %.2fx (goal: at most 4x)\n",
                summary.levelMedian / summary.referenceMedian);
    std::printf("level frames per second: %.1f\n", summary.levelFps);
    std::printf(
        "processor time per frame: level %.2f ms on the main thread, %.2f ms in all; "
        "clear-and-present %.2f / %.2f ms\n",
        summary.levelCpu.thread * 1e3, summary.levelCpu.process * 1e3, summary.referenceCpu.thread * 1e3,
        summary.referenceCpu.process * 1e3);
    return summary;
}

const char* PathName(engine::DesktopOptions::RenderPath path) {
    switch (path) {
        case engine::DesktopOptions::RenderPath::Full:
            return "full";
        case engine::DesktopOptions::RenderPath::Light:
            return "light";
        case engine::DesktopOptions::RenderPath::Automatic:
            break;
    }
    return "automatic";
}

// This program again with `threads` rasteriser threads, in a process of its own (the driver reads
// the count once, when it starts); its summary line.
std::optional<Summary> MeasureInChild(const Settings& settings, int threads) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    const std::vector<std::string> args = {"bench_desktop_frame",
                                           "--scene",
                                           settings.scene,
                                           "--rounds",
                                           std::to_string(settings.rounds),
                                           "--multisamples",
                                           std::to_string(settings.multisamples),
                                           "--rasteriser-threads",
                                           std::to_string(threads),
                                           "--summary-only",
                                           "1",
                                           "--path",
                                           PathName(settings.path),
                                           "--career",
                                           std::to_string(settings.careerLevel)};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    Summary summary;
    const size_t at = output.find("summary ");
    if (at == std::string::npos ||
        std::sscanf(output.c_str() + at, kSummaryFormat, &summary.levelMedian, &summary.referenceMedian,
                    &summary.levelFps, &summary.levelCpu.thread, &summary.levelCpu.process,
                    &summary.referenceCpu.thread, &summary.referenceCpu.process) != 7)
        return std::nullopt;
    return summary;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--scene") == 0) settings.scene = argv[i + 1];
        if (std::strcmp(argv[i], "--rounds") == 0) settings.rounds = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--multisamples") == 0) settings.multisamples = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--rasteriser-threads") == 0)
            settings.rasteriserThreads = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--summary-only") == 0) settings.summaryOnly = true;
        if (std::strcmp(argv[i], "--career") == 0) settings.careerLevel = std::max(0, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--screenshot") == 0) settings.screenshot = argv[i + 1];
        if (std::strcmp(argv[i], "--path") == 0) {
            using Path = engine::DesktopOptions::RenderPath;
            settings.path = std::strcmp(argv[i + 1], "full") == 0    ? Path::Full
                            : std::strcmp(argv[i + 1], "light") == 0 ? Path::Light
                                                                     : Path::Automatic;
        }
    }
    // The figures are about drawing, and a silent machine needs no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    const std::optional<Summary> summary = Measure(settings);
    if (!summary) return 1;
    if (settings.summaryOnly) {
        std::printf(kSummaryFormat, summary->levelMedian, summary->referenceMedian, summary->levelFps,
                    summary->levelCpu.thread, summary->levelCpu.process, summary->referenceCpu.thread,
                    summary->referenceCpu.process);
        return 0;
    }
    if (!summary->software || settings.rasteriserThreads > 0) return 0;

    std::printf(
        "\nsoftware rasteriser threads   level median   clear-and-present   level / reference   level fps\n");
    const auto row = [](const char* threads, const Summary& s) {
        std::printf("%-29s %9.2f ms   %14.2f ms   %16.2fx   %9.1f\n", threads, s.levelMedian * 1e3,
                    s.referenceMedian * 1e3, s.levelMedian / s.referenceMedian, s.levelFps);
    };
    row("the driver's choice", *summary);
    for (const int threads : {4, 2}) {
        const std::optional<Summary> fewer = MeasureInChild(settings, threads);
        const std::string label = std::to_string(threads) + (threads == 4 ? " (goal: 60 fps)" : "");
        if (fewer) {
            row(label.c_str(), *fewer);
        } else {
            std::printf("%-29s the run did not finish\n", label.c_str());
        }
    }
    return 0;
}
