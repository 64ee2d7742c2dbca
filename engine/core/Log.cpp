#include "engine/core/Log.h"

#include "engine/core/EscapedText.h"

#include <algorithm>
#include <cstdio>

namespace engine {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view line) {
    // Escaped here, once, so that no sink can be handed a line break or a terminal code that came
    // in with a stored or downloaded value and would forge a line or rewrite the screen.
    std::string escaped;
    if (!IsPrintable(line)) {
        escaped = EscapeUnprintable(line);
        line = escaped;
    }
    for (const Entry& entry : sinks_) {
        if (enabled_ || entry.hearsWhenDisabled) entry.sink(level, line);
    }
}

int Log::AddSink(Sink sink, bool hearsWhenDisabled) {
    sinks_.push_back({nextId_, hearsWhenDisabled, std::move(sink)});
    return nextId_++;
}

void Log::RemoveSink(int id) {
    std::erase_if(sinks_, [id](const Entry& entry) { return entry.id == id; });
}

Log::Sink Log::StderrSink() {
    return [](LogLevel level, std::string_view line) {
        if (level == LogLevel::Info) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        } else {
            std::string_view name = LogLevelName(level);
            std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                         static_cast<int>(line.size()), line.data());
        }
    };
}

}  // namespace engine
