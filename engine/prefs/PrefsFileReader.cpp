#include "engine/prefs/PrefsFileReader.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/prefs/PrefsSchema.h"

namespace engine {

namespace {

// As the store waits for another game's commit.
constexpr int kBusyTimeoutMs = 2000;

// A -wal file with frames in it holds writes that an immutable open would not see.
bool HasWalFrames(const std::filesystem::path& file) {
    std::filesystem::path wal = file;
    wal += "-wal";
    std::error_code error;
    const auto size = std::filesystem::file_size(wal, error);
    return !error && size > 0;
}

sqlite::Status ReadRows(sqlite::Database& db, PrefsFileContents& contents) {
    std::int64_t applicationId = 0;
    std::string tableType;
    // The schema is not trusted: nothing in it may run functions while the rows are read, and the
    // rows are only read from a real table, never through a view of the same name.
    sqlite::Status status = db.Execute("PRAGMA trusted_schema = OFF");
    if (status.Ok()) status = db.QueryInt("PRAGMA application_id", applicationId);
    if (status.Ok()) status = db.QueryText("SELECT type FROM sqlite_schema WHERE name = 'prefs'", tableType);
    if (!status.Ok()) return status;
    if (applicationId != PrefsSchema::kApplicationId || tableType != "table")
        return {SQLITE_NOTADB, "not a prefs store"};

    sqlite::Statement rows = db.Prepare(PrefsSchema::kSelectAll, status);
    if (!status.Ok()) return status;
    while (rows.Step()) {
        if (std::optional<PrefsStore::Value> value = PrefsSchema::Decode(rows)) {
            contents.values.insert_or_assign(std::string(rows.ColumnText(0)), std::move(*value));
        } else {
            contents.dropped.emplace_back(rows.ColumnText(0));
        }
    }
    // Rows read before damage further on are kept: each of them was whole and of its type.
    contents.complete = rows.LastStatus().Ok();
    if (!contents.complete && contents.values.empty() && contents.dropped.empty()) return rows.LastStatus();
    return {};
}

PrefsFileContents ReadWith(const std::filesystem::path& file, sqlite::Database::Mode mode) {
    PrefsFileContents contents;
    sqlite::Database db = sqlite::Database::Open(file, contents.status, mode);
    if (!contents.status.Ok()) return contents;
    db.SetBusyTimeout(kBusyTimeoutMs);
    contents.status = ReadRows(db, contents);
    return contents;
}

}  // namespace

PrefsFileContents PrefsFileReader::Read(const std::filesystem::path& file) {
    PrefsFileContents contents;
    if (!PrefsFile::StartsLikeADatabase(file)) {
        contents.status = {SQLITE_NOTADB, "not an SQLite database"};
        return contents;
    }
    // With no frames in the -wal file the main file is all there is, and it is read as it stands:
    // nothing is created beside it, which a read-only folder would refuse anyway. Frames in the -wal
    // file take the usual road, which needs a -shm file there.
    return ReadWith(
        file, HasWalFrames(file) ? sqlite::Database::Mode::ReadOnly : sqlite::Database::Mode::Immutable);
}

}  // namespace engine
