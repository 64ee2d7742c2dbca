#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Called when a programmer's mistake is caught. The default prints the message and aborts; tests
// install a handler that throws so the mistake can be asserted on. Checks stay in release builds.
using AssertHandler = std::function<void(std::string_view message, const char* file, int line)>;

AssertHandler SetAssertHandler(AssertHandler handler);
[[noreturn]] void AssertFailed(std::string_view message, const char* file, int line);

}  // namespace engine

#define TB_CHECK(condition, message)                                           \
    do {                                                                       \
        if (!(condition)) ::engine::AssertFailed(message, __FILE__, __LINE__); \
    } while (false)
