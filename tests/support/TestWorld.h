#pragma once

#include "engine/backends/headless/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/WebRequests.h"
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

// A headless world for one test: an in-memory store, a log whose error lines fail the test unless
// the test said it expects them, and a loop of 1/60 s frames.
class TestWorld {
public:
    TestWorld() : prefs(PrefsStore::InMemory(log)), world(log, *prefs), loop(world) {
        log.AddSink(
            [this](LogLevel level, std::string_view line) {
                lines.emplace_back(line);
                if (level == LogLevel::Error) errors.emplace_back(line);
            },
            true);
    }

    ~TestWorld() {
        for (const std::string& error : errors) {
            bool expected = false;
            for (const std::string& part : expectedErrors) expected |= error.find(part) != std::string::npos;
            EXPECT_TRUE(expected) << "unexpected error log: " << error;
        }
    }

    void ExpectError(std::string part) { expectedErrors.push_back(std::move(part)); }
    void Frames(int count) { loop.RunFrames(count); }
    void Seconds(double seconds) { loop.RunSeconds(seconds); }
    // Runs frames until no web request has been waiting for `idleFrames` frames in a row, letting
    // the web worker run between frames. The deadline only turns a hang into a failure.
    void FramesUntilWebIdle(int idleFrames = 90) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int idle = 0; idle < idleFrames;) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "web requests never settled";
            Frames(1);
            if (world.web().PendingCount() == 0) {
                ++idle;
            } else {
                idle = 0;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }

    // Declared first: the world's teardown may still log into them.
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    std::vector<std::string> expectedErrors;
    Log log;
    std::unique_ptr<PrefsStore> prefs;
    World world;
    HeadlessLoop loop;
};

}  // namespace engine::testing
