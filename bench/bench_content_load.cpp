// Reading a level list whose one level holds many objects (coins, each named by its kind and
// index): wall time per read, and per object, for lists ten times longer each. A loader that is
// linear in the number of objects shows the same cost per object on every line.
#include <chrono>
#include <cstdio>
#include <string>

#include "definitions/ContentLoader.h"

namespace {

std::string LevelWithCoins(int coins) {
    std::string text = R"({"levels": [{"name": "Field", "start": {"position": [0, 1, 0]}, "objects": [)";
    text.reserve(text.size() + static_cast<size_t>(coins) * 48);
    for (int i = 0; i < coins; ++i) {
        if (i > 0) text += ',';
        text += R"({"kind": "coin", "position": [)" + std::to_string(i % 1000) + ", 1, " +
                std::to_string(i / 1000) + "]}";
    }
    text += "]}]}";
    return text;
}

}  // namespace

int main() {
    std::printf("Reading one level of N coins (goal: 100000 objects well under a second):\n");
    for (int coins : {1000, 10000, 100000}) {
        const std::string text = LevelWithCoins(coins);
        const auto begin = std::chrono::steady_clock::now();
        const auto result = trailbus::ContentLoader::ParseLevels(text, "content/levels/career.json");
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
        if (!result.ok() || result.value().front().objects.size() != static_cast<size_t>(coins)) {
            std::fprintf(stderr, "the generated level was not read: %s\n",
                         result.ok() ? "objects missing" : result.error().Message().c_str());
            return 1;
        }
        std::printf("  %7d objects  %9.1f ms  %6.2f us per object\n", coins, elapsed.count() * 1e3,
                    elapsed.count() * 1e6 / coins);
    }
    return 0;
}
