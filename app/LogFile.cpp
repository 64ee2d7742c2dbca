/*
 * Attaches a file to the log for the lifetime of one object. Open empties the file first and
 * builds a LogFile only if that worked.
 */
#include "app/LogFile.h"

#include <cerrno>
#include <cstring>

namespace app {

std::unique_ptr<LogFile> LogFile::Open(engine::Log& log, const std::filesystem::path& path,
                                       std::string& error) {
    std::ofstream file(path, std::ios::out | std::ios::trunc);
    if (!file) {
        error = "cannot write the log file " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<LogFile>(new LogFile(log, std::move(file)));
}

LogFile::LogFile(engine::Log& log, std::ofstream file) : log_(log), file_(std::move(file)) {
    sinkId_ = log_.AddSink(
        [this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) file_ << '[' << engine::LogLevelName(level) << "] ";
            file_ << line << std::endl;
        },
        true);
}

LogFile::~LogFile() {
    // The sink writes through `this`, so it has to be gone before the file member is destroyed.
    log_.RemoveSink(sinkId_);
}

}  // namespace app
