#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

// Plain-text log with an on/off switch. Lines written while the log is switched off reach only the
// sinks that asked to hear everything (tests, the scenario runner's log file). Every line reaches
// the sinks as one printable line: control characters and bytes that are not UTF-8 are escaped
// (see EscapeUnprintable).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    void Write(LogLevel level, std::string_view line);
    void Info(std::string_view line) { Write(LogLevel::Info, line); }
    void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    void Error(std::string_view line) { Write(LogLevel::Error, line); }

    template <class... Args>
    void Infof(fmt::format_string<Args...> format, Args&&... args) {
        Info(fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    void Warningf(fmt::format_string<Args...> format, Args&&... args) {
        Warning(fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    void Errorf(fmt::format_string<Args...> format, Args&&... args) {
        Error(fmt::format(format, std::forward<Args>(args)...));
    }

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }

    // Returns an id for RemoveSink. A sink must not add or remove sinks while it is called.
    int AddSink(Sink sink, bool hearsWhenDisabled = false);
    void RemoveSink(int id);

    // A sink that prints to stderr; the game adds it at start-up.
    static Sink StderrSink();

private:
    struct Entry {
        int id;
        bool hearsWhenDisabled;
        Sink sink;
    };
    std::vector<Entry> sinks_;
    int nextId_ = 1;
    bool enabled_ = true;
};

}  // namespace engine
