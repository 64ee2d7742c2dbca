// The prefs store against the cheapest durable way to save a small file by hand: write it next to
// the old one, fsync it, rename it over, fsync the folder. A durable set should cost about that.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// Makes one temporary folder on the first call and returns the same path afterwards, so all the
// benchmarks' files share one filesystem and main can remove them together.
const fs::path& BenchFolder() {
    static const fs::path folder = [] {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer that
        // outlives the call.
        std::string pattern = (fs::temp_directory_path() / "trailbus-bench-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        return fs::path(pattern);
    }();
    return folder;
}

void BM_PrefsSetInt(benchmark::State& state) {
    engine::Log log;
    auto store = engine::PrefsStore::Open(BenchFolder() / "set.db", log);
    // A store held in memory would make a durable set look far too cheap. An error raised before
    // the loop keeps the loop from running, and ReportRuns then leaves the run out of the ratios.
    if (!store->Durable()) state.SkipWithError("the store fell back to memory");
    int value = 0;
    for (auto _ : state) store->SetInt("graphics.resolution", ++value);  // a new value each time: no skip
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
    engine::Log log;
    auto store = engine::PrefsStore::Open(BenchFolder() / "get.db", log);
    // The 200 keys are written before the timed loop, so only the lookup of one key among them is
    // measured.
    for (int i = 0; i < 200; ++i) store->SetInt("setting." + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("setting.117"));
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kMicrosecond);

void BM_ReferenceFileReplace(benchmark::State& state) {
    const fs::path temporary = BenchFolder() / "reference.tmp";
    const fs::path target = BenchFolder() / "reference.dat";
    // fsync takes a descriptor, so the folder is opened once, outside the timing.
    const int folder = open(BenchFolder().c_str(), O_RDONLY | O_DIRECTORY);
    char contents[64];
    int value = 0;
    for (auto _ : state) {
        const int size = std::snprintf(contents, sizeof contents, "graphics.resolution=%d\n", ++value);
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The order carries the durability: the contents reach the disk before the rename puts
        // them under the target name, and the last fsync saves the rename itself. The chain stops
        // at the first failure, whose errno the message below reports.
        const bool ok = fd >= 0 && write(fd, contents, static_cast<std::size_t>(size)) == size &&
                        fsync(fd) == 0 && close(fd) == 0 &&
                        std::rename(temporary.c_str(), target.c_str()) == 0 && fsync(folder) == 0;
        if (!ok) {
            state.SkipWithError(std::strerror(errno));
            break;
        }
    }
    close(folder);
}
BENCHMARK(BM_ReferenceFileReplace)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps each benchmark's real time per iteration for the ratios.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, so that piped output stays plain.
    RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                // The adjusted time is in the run's own unit, so the division brings it to seconds
                // first: 250 at kMicrosecond is 250 / 1e6 = 0.00025 s, and times 1e6 is 250
                // microseconds again.
                microseconds[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
            }
        }
    }
    std::map<std::string, double> microseconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("files in %s\n", BenchFolder().c_str());
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& us = reporter.microseconds;
    const auto set = us.find("BM_PrefsSetInt"), get = us.find("BM_PrefsGetInt"),
               reference = us.find("BM_ReferenceFileReplace");
    // A command-line filter or a failed run can leave a name out of the map, and the ratios need
    // all three.
    if (set != us.end() && get != us.end() && reference != us.end() && reference->second > 0) {
        std::printf("ratios: set / reference = %.3f, get / reference = %.7f\n",
                    set->second / reference->second, get->second / reference->second);
    }
    std::error_code ignored;
    fs::remove_all(BenchFolder(), ignored);
    return 0;
}
