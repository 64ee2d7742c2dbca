#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/SqliteDatabase.h"

namespace engine {

using PrefsValues = std::map<std::string, PrefsStore::Value, std::less<>>;

// The prefs store's SQLite file: opening it safely, setting a damaged one aside, and writing each
// change in a transaction of its own. The journal is a write-ahead log synced in full on every
// commit, so a commit that returned is on the disk and a torn one is ignored on the next open.
class PrefsFile {
public:
    // Opens `file` (creating it if missing) and reads every stored value into `values`. A damaged
    // file is moved aside to `<file>.corrupt-<unix time>` and a new one started with every row of it
    // that can still be read. A file that can be read but not written is loaded read only. Every
    // problem is logged here, once; a null result means the store has to live in memory, with
    // whatever could be read already in `values`.
    static std::unique_ptr<PrefsFile> Open(const std::filesystem::path& file, Log& log, PrefsValues& values);

    // Whether the file starts with SQLite's header; true for a missing or empty file too, which SQLite
    // makes a new database.
    static bool StartsLikeADatabase(const std::filesystem::path& file);

    // Each returns false when the write did not reach the disk; Error() then says why.
    bool Put(std::string_view key, const PrefsStore::Value& value);
    bool Erase(std::string_view key);
    bool EraseAll();

    const std::filesystem::path& Path() const { return path_; }
    const std::string& Error() const { return error_; }

private:
    PrefsFile() = default;
    // One go at opening; on failure the connection is closed again before this returns.
    static std::unique_ptr<PrefsFile> TryOpen(const std::filesystem::path& file, PrefsValues& values,
                                              sqlite::Status& status);
    // Sets a damaged file aside and starts a new one holding its readable rows.
    static std::unique_ptr<PrefsFile> Replace(const std::filesystem::path& file, const sqlite::Status& damage,
                                              Log& log, PrefsValues& values);
    sqlite::Status Setup(const std::filesystem::path& file, PrefsValues& values);
    sqlite::Status CheckSchema(bool createIfNew);
    sqlite::Status Load(PrefsValues& values);
    bool Commit(sqlite::Statement& change);
    // Every value in one transaction: all of them reach the disk or none.
    bool PutAll(const PrefsValues& values);

    std::filesystem::path path_;
    std::string error_;
    // The connection is declared first so that it closes after the statements are finalized.
    sqlite::Database db_;
    sqlite::Statement begin_, commit_, rollback_;
    sqlite::Statement put_, erase_, eraseAll_;
};

}  // namespace engine
