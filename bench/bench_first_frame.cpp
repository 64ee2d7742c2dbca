// How long the game takes from being started to its first frame on the screen: the trailbus
// program is run again and again for one frame each, and the time from starting it to the line it
// logs once that frame is presented is taken (goal: a median under 250 ms). One run before the
// measured ones fills the disk cache and makes the progress store, as a player's machine has them.
// Run it under a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_first_frame [--runs N]
// Not a test: it prints figures and exits 0 when every run drew its frame.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kFirstFrameLine = "The first frame is on the screen";

// Seconds from starting the program to its first-frame line, or nothing when it never came.
std::optional<double> TimeFirstFrame(const std::filesystem::path& dataFolder) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    const std::string dataArgument = dataFolder.string();
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        // The log file hears every line, also once the game has switched its log off.
        execl(TRAILBUS_PROGRAM, "trailbus", "--frames", "1", "--data-dir", dataArgument.c_str(), "--log",
              "/dev/stdout", nullptr);
        _exit(127);
    }
    close(pipeEnds[1]);
    std::optional<double> seconds;
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<size_t>(n));
        if (!seconds && output.find(kFirstFrameLine) != std::string::npos)
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    close(pipeEnds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (!seconds) std::fprintf(stderr, "the game drew no frame; it said:\n%s\n", output.c_str());
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    // The figure is about drawing, and a silent machine needs no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    const std::filesystem::path dataFolder =
        std::filesystem::temp_directory_path() / ("bench_first_frame." + std::to_string(getpid()));
    std::vector<double> times;
    bool allDrew = TimeFirstFrame(dataFolder).has_value();
    for (int i = 0; allDrew && i < runs; ++i) {
        const std::optional<double> seconds = TimeFirstFrame(dataFolder);
        allDrew = seconds.has_value();
        if (seconds) times.push_back(*seconds);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
    if (!allDrew) return 1;

    std::printf("start to first frame, %d runs:", runs);
    for (const double t : times) std::printf(" %.0f", t * 1e3);
    std::sort(times.begin(), times.end());
    std::printf(" ms\nfirst frame: min %.0f ms   median %.0f ms   max %.0f ms (goal: median under 250 ms)\n",
                times.front() * 1e3, times[times.size() / 2] * 1e3, times.back() * 1e3);
    return 0;
}
