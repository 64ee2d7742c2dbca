/*
 * Reports a failed check to one replaceable, process-wide handler, then prints it to stderr and
 * aborts if that handler is empty or returns.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
AssertHandler& Handler() {
    static AssertHandler handler;
    return handler;
}
}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    AssertHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

void AssertFailed(std::string_view message, const char* file, int line) {
    // A handler that throws leaves here, so neither the print nor the abort is reached.
    if (Handler()) Handler()(message, file, line);
    std::fprintf(stderr, "%s:%d: check failed: %.*s\n", file, line, static_cast<int>(message.size()),
                 message.data());
    std::abort();
}

}  // namespace engine
