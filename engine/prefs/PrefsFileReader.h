#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/SqliteDatabase.h"

namespace engine {

// What could be read out of a store file.
struct PrefsFileContents {
    PrefsValues values;                // every row that matches its type
    std::vector<std::string> dropped;  // the keys of the rows that do not, as stored
    bool complete = false;             // false when reading stopped at damage part of the way through
    sqlite::Status status;             // not Ok when nothing could be read at all
};

// Reads the values out of a store file without writing to it or to its -wal file: to rescue the
// readable rows of a file that was set aside as damaged, and to load the progress from a store the
// game cannot write (a read-only data folder). Only a file marked as the game's store is read.
class PrefsFileReader {
public:
    static PrefsFileContents Read(const std::filesystem::path& file);
};

}  // namespace engine
