// Where the passengers walk at the shipped career levels' stops: from where they wait, along each
// shipped bus's boarding and leaving paths, never through the stop's shelter.
#include "OneLevelScene.h"
#include "engine/core/World.h"
#include "game/level/TriggerParkingBusStop.h"
#include "game/state/GameContext.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace trailbus {
namespace {

// The shelter's posts and back panel seen from above in the stop's space: x across the bay, z
// along it.
struct Footprint {
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};

    bool Holds(glm::vec2 at) const {
        return glm::all(glm::greaterThan(at, low)) && glm::all(glm::lessThan(at, high));
    }
};

Footprint ShelterOf(const engine::GameObject& stop) {
    Footprint footprint;
    for (const engine::GameObject* part : stop.children()) {
        if (part->name != "Shelter") continue;
        for (const engine::GameObject* piece : part->children()) {
            if (piece->name != "Post" && piece->name != "Back") continue;
            const glm::vec3 at = stop.transform.InverseTransformPoint(piece->transform.position());
            footprint.low = glm::min(footprint.low, glm::vec2(at.x, at.z));
            footprint.high = glm::max(footprint.high, glm::vec2(at.x, at.z));
        }
    }
    return footprint;
}

// The first point of a walk through the footprint, in 5 cm steps; none when it stays clear.
std::string Crossing(const std::vector<glm::vec3>& walk, const Footprint& shelter) {
    for (size_t i = 1; i < walk.size(); ++i) {
        const glm::vec2 from{walk[i - 1].x, walk[i - 1].z};
        const glm::vec2 to{walk[i].x, walk[i].z};
        const int steps = static_cast<int>(glm::distance(from, to) / 0.05f) + 1;
        for (int k = 0; k <= steps; ++k) {
            const glm::vec2 at = glm::mix(from, to, static_cast<float>(k) / static_cast<float>(steps));
            if (shelter.Holds(at)) return "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
        }
    }
    return "";
}

class StopWalk : public ::testing::TestWithParam<size_t> {
protected:
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
};

TEST_P(StopWalk, PassengersWalkRoundTheShelterWithEveryBus) {
    const LevelDefinition& level = testing::ShippedContent()->career.at(GetParam());
    testing::PlayAsFirstCareerLevel(w, level);
    const auto stops = w.world.FindObjectsOfType<TriggerParkingBusStop>(true);
    if (stops.empty()) GTEST_SKIP() << level.name << " has no bus stop";
    for (const TriggerParkingBusStop* stop : stops) {
        const Footprint shelter = ShelterOf(stop->gameObject());
        ASSERT_LT(shelter.low.x, shelter.high.x) << "no shelter at " << stop->gameObject().name;
        // The bus stands on the bay's centre, so its paths are in the stop's own space.
        for (const BusDefinition& bus : testing::ShippedContent()->buses) {
            for (size_t i = 0; i < stop->civilianSpawnPoint.size(); ++i) {
                const glm::vec3 waits = stop->gameObject().transform.InverseTransformPoint(
                    stop->civilianSpawnPoint[i]->transform.position());
                std::vector<glm::vec3> boarding{waits};
                if (i < bus.PickUpPath.size())
                    boarding.insert(boarding.end(), bus.PickUpPath[i].begin(), bus.PickUpPath[i].end());
                EXPECT_EQ(Crossing(boarding, shelter), "")
                    << bus.name << " boarding at " << stop->gameObject().name << ", passenger " << i;
                if (i < bus.DropOffPath.size()) {
                    EXPECT_EQ(Crossing(bus.DropOffPath[i], shelter), "")
                        << bus.name << " leaving at " << stop->gameObject().name << ", passenger " << i;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedCareer, StopWalk,
                         ::testing::Range(size_t{0}, testing::ShippedContent()->career.size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return testing::ShippedContent()->career.at(info.param).name;
                         });

}  // namespace
}  // namespace trailbus
