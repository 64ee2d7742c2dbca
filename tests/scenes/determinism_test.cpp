/*
 * Plays one scripted drive three times, twice in this process and once in a forked child, and
 * requires the bus's physics state to match bit for bit. DriveAndHash builds a fresh world and
 * samples a hash of pose and velocities at fixed step counts; the child returns its hashes through
 * a pipe. There is no tolerance: one differing bit is enough to fail.
 */
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/level/GameObjectsContainer.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "scenes/GamePlayScene.h"
#include "support/TestContent.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace trailbus {
namespace {

constexpr int kHashEverySteps = 50;
constexpr int kDriveFrames = 1800;  // thirty seconds of play: the objective, then the drive

// Works on the bytes of the floats, so 0.0 and -0.0 count as different. The hash continues from
// the value passed in, which lets several calls chain into one result that depends on their order.
void Mix(uint64_t& hash, const float* values, size_t count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(values);
    for (size_t i = 0; i < count * sizeof(float); ++i) hash = (hash ^ bytes[i]) * 1099511628211ULL;
}

// Plays career level 3 with a scripted drive (full throttle, a slow weave of the wheel) and hashes
// the bus's pose and velocity every fifty physics steps.
std::vector<uint64_t> DriveAndHash() {
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    PrefsManager::SetGameMode(GameMode::Career());
    PrefsManager::SetLevelMode(0);
    PrefsManager::SetCurrentLevel(3);
    w.world.scenes().Register("GamePlay", GamePlayScene::MakeBuilder(testing::TestContent("mechanics")));
    w.world.scenes().LoadScene("GamePlay");
    w.Frames(1);

    std::vector<uint64_t> hashes;
    uint64_t lastHashed = 0;
    for (int frame = 0; frame < kDriveFrames; ++frame) {
        // At sixty frames a second, frames 0 to 420 give the objective about seven seconds to
        // close before full throttle.
        w.world.input().SetAxis(engine::kAxisThrottle, frame > 420 ? 1.0f : 0.0f);
        w.world.input().SetAxis(engine::kAxisSteer, 0.1f * std::sin(frame / 90.0f));
        w.Frames(1);
        uint64_t steps = w.world.physics().stepCount();
        // Integer division numbers the blocks of fifty steps: 49 is in block 0 and 50 in block 1,
        // so a hash is taken once on entering a new block, even if a frame runs several steps.
        if (steps / kHashEverySteps == lastHashed / kHashEverySteps) continue;
        lastHashed = steps;
        const engine::RigidBody* body =
            GameObjectsContainer::Instance->playerObj->GetComponent<engine::RigidBody>();
        const glm::vec3 position = body->position(), velocity = body->velocity(),
                        spin = body->angularVelocity();
        const glm::quat rotation = body->rotation();
        uint64_t hash = 14695981039346656037ULL;
        Mix(hash, &position.x, 3);
        Mix(hash, &rotation.x, 4);
        Mix(hash, &velocity.x, 3);
        Mix(hash, &spin.x, 3);
        hashes.push_back(hash);
    }
    return hashes;
}

// The same drive in a child process, its hashes sent back through a pipe.
std::vector<uint64_t> DriveAndHashInAnotherProcess(size_t count) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::vector<uint64_t> hashes = DriveAndHash();
        // The parent expects exactly this many bytes; a shorter run is padded with zeros and then
        // fails the comparison.
        hashes.resize(count);
        ssize_t written = write(pipeEnds[1], hashes.data(), count * sizeof(uint64_t));
        // Leaves without running the exit handlers inherited from the test process.
        _exit(written == static_cast<ssize_t>(count * sizeof(uint64_t)) ? 0 : 1);
    }
    // While the parent held this end open, read would never report the end of the data if the
    // child died early.
    close(pipeEnds[1]);
    std::vector<uint64_t> hashes(count);
    size_t received = 0;
    auto* buffer = reinterpret_cast<char*>(hashes.data());
    while (received < count * sizeof(uint64_t)) {
        ssize_t got = read(pipeEnds[0], buffer + received, count * sizeof(uint64_t) - received);
        if (got <= 0) break;
        received += static_cast<size_t>(got);
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // An empty result cannot equal the thirty hashes of the first drive, so a failure here fails
    // the test.
    if (received != count * sizeof(uint64_t) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return hashes;
}

TEST(Determinism, TheSameDriveGivesBitIdenticalBusStatesInThisProcessAndAnother) {
    const std::vector<uint64_t> first = DriveAndHash();
    ASSERT_EQ(first.size(), 30u) << "the drive must keep the game running: 1,500 steps";
    EXPECT_NE(first.front(), first.back()) << "the bus must have moved for the comparison to mean anything";
    EXPECT_EQ(DriveAndHash(), first);
    EXPECT_EQ(DriveAndHashInAnotherProcess(first.size()), first);
}

}  // namespace
}  // namespace trailbus
