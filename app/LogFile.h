#pragma once

#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace app {

// Copies every line of a log into a file, also while the log is switched off. Each line is flushed as
// it is written, so the file keeps everything up to a crash. Must not outlive the log.
class LogFile {
public:
    // Returns nothing and says why in `error` when the file cannot be opened for writing.
    static std::unique_ptr<LogFile> Open(engine::Log& log, const std::filesystem::path& path,
                                         std::string& error);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

private:
    LogFile(engine::Log& log, std::ofstream file);

    engine::Log& log_;
    std::ofstream file_;
    int sinkId_ = 0;
};

}  // namespace app
