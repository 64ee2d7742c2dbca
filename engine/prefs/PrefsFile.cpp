#include "engine/prefs/PrefsFile.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// Marks the file as ours, so that another program's database at the same path is set aside
// rather than written into.
constexpr std::int64_t kApplicationId = 0x54427066;
constexpr std::int64_t kSchemaVersion = 1;
// Written exactly as SQLite keeps it in sqlite_schema, so that the check below can compare text.
constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK (type IN (0, 1, 2)), "
    "value NOT NULL) WITHOUT ROWID";
// Type codes as stored in the file: never renumber them.
constexpr std::int64_t kIntCode = 0;
constexpr std::int64_t kFloatCode = 1;
constexpr std::int64_t kStringCode = 2;
// Long enough to wait out another process's commit, short enough not to hang the game.
constexpr int kBusyTimeoutMs = 2000;
// The first bytes of every SQLite database file.
constexpr std::string_view kHeader{"SQLite format 3\0", 16};

// The file opened and read fine but is not a store this game wrote.
sqlite::Status Damaged(std::string what) {
    return {SQLITE_CORRUPT, std::move(what)};
}

// True for a missing or empty file too: SQLite makes those a new database.
bool StartsLikeADatabase(const std::filesystem::path& file) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) return true;  // SQLite reports the rest
    std::ifstream in(file, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0) return true;
    return in.gcount() == sizeof header && std::string_view(header, sizeof header) == kHeader;
}

// Renames the file and its -wal/-shm companions to `<file>.corrupt-<unix time>[-n]`, keeping the
// companions' suffixes so the set can still be opened together for a look.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& error) {
    std::filesystem::path base = file;
    base += ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    aside = base;
    std::error_code ignored;
    for (int n = 2; std::filesystem::exists(aside, ignored); ++n) {
        aside = base;
        aside += "-" + std::to_string(n);
    }
    // The main file goes first: left behind, a -wal file would be replayed into the fresh store.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = file;
        from += suffix;
        if (*suffix != '\0' && !std::filesystem::exists(from, ignored)) continue;
        std::filesystem::path to = aside;
        to += suffix;
        std::error_code failure;
        std::filesystem::rename(from, to, failure);
        if (failure) {
            error = from.string() + ": " + failure.message();
            return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<PrefsFile> PrefsFile::Open(const std::filesystem::path& file, Log& log, PrefsValues& values) {
    sqlite::Status status;
    if (auto prefs = TryOpen(file, values, status)) return prefs;
    if (status.MeansDamagedFile()) {
        std::filesystem::path aside;
        std::string moveError;
        if (!MoveAside(file, aside, moveError)) {
            log.Errorf(
                "prefs: store '{}' is damaged ({}) and could not be moved aside ({}); settings will be "
                "kept in memory only",
                file.string(), status.message, moveError);
            return nullptr;
        }
        log.Errorf("prefs: store '{}' is damaged ({}); moved it to '{}' and starting from defaults",
                   file.string(), status.message, aside.string());
        if (auto prefs = TryOpen(file, values, status)) return prefs;
    }
    log.Errorf("prefs: cannot use store '{}' ({}); settings will be kept in memory only", file.string(),
               status.message);
    return nullptr;
}

std::unique_ptr<PrefsFile> PrefsFile::TryOpen(const std::filesystem::path& file, PrefsValues& values,
                                              sqlite::Status& status) {
    std::unique_ptr<PrefsFile> prefs(new PrefsFile);
    PrefsValues loaded;
    status = prefs->Setup(file, loaded);
    if (!status.Ok()) {
        // A damaged file is set aside as it was found, its -wal file included.
        if (status.MeansDamagedFile()) prefs->db_.KeepWalOnClose();
        return nullptr;
    }
    values = std::move(loaded);
    return prefs;
}

sqlite::Status PrefsFile::Setup(const std::filesystem::path& file, PrefsValues& values) {
    path_ = file;
    // Caught before SQLite opens it, which could already rewrite a -wal file lying next to it.
    if (!StartsLikeADatabase(file)) return Damaged("not an SQLite database");
    sqlite::Status status;
    db_ = sqlite::Database::Open(file, status);
    if (!status.Ok()) return status;
    db_.SetBusyTimeout(kBusyTimeoutMs);

    std::string text;
    if (status = db_.QueryText("PRAGMA quick_check", text); !status.Ok()) return status;
    if (text != "ok") return Damaged("quick_check: " + text);
    // Checked before anything is written, so that another program's file is set aside untouched.
    if (status = CheckSchema(false); !status.Ok()) return status;

    // Both settings are what make a returned set safe from a crash, so check they took.
    if (status = db_.QueryText("PRAGMA journal_mode = WAL", text); !status.Ok()) return status;
    if (text != "wal") return {SQLITE_CANTOPEN, "cannot use a write-ahead log (journal mode " + text + ")"};
    if (status = db_.Execute("PRAGMA synchronous = FULL"); !status.Ok()) return status;
    std::int64_t synchronous = 0;
    if (status = db_.QueryInt("PRAGMA synchronous", synchronous); !status.Ok()) return status;
    if (synchronous != 2) return {SQLITE_CANTOPEN, "synchronous=FULL did not take"};

    // Checking again, creating and reading under the write lock, so two games starting at once agree.
    if (status = db_.Execute("BEGIN IMMEDIATE"); !status.Ok()) return status;
    status = CheckSchema(true);
    if (status.Ok()) status = Load(values);
    if (status.Ok()) status = db_.Execute("COMMIT");
    if (!status.Ok()) {
        if (db_.InTransaction()) db_.Execute("ROLLBACK");
        return status;
    }

    struct Prepared {
        sqlite::Statement& statement;
        std::string_view sql;
    };
    for (const Prepared& prepared : {
             Prepared{begin_, "BEGIN IMMEDIATE"},
             Prepared{commit_, "COMMIT"},
             Prepared{rollback_, "ROLLBACK"},
             Prepared{put_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
             Prepared{erase_, "DELETE FROM prefs WHERE key = ?1"},
             Prepared{eraseAll_, "DELETE FROM prefs"},
         }) {
        prepared.statement = db_.Prepare(prepared.sql, status);
        if (!status.Ok()) return status;
    }
    return {};
}

sqlite::Status PrefsFile::CheckSchema(bool createIfNew) {
    std::int64_t applicationId = 0, version = 0, objects = 0;
    std::string tableSql;
    sqlite::Status status = db_.QueryInt("PRAGMA application_id", applicationId);
    if (status.Ok()) status = db_.QueryInt("PRAGMA user_version", version);
    if (status.Ok()) status = db_.QueryInt("SELECT count(*) FROM sqlite_schema", objects);
    if (status.Ok()) {
        status =
            db_.QueryText("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", tableSql);
    }
    if (!status.Ok()) return status;

    if (applicationId == 0 && version == 0 && objects == 0) {  // a new, empty file
        if (!createIfNew) return {};
        if (status = db_.Execute(kCreateTable); !status.Ok()) return status;
        // Pragmas take no parameters; these are the constants above, never outside input.
        status = db_.Execute("PRAGMA application_id = " + std::to_string(kApplicationId));
        if (status.Ok()) status = db_.Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
        return status;
    }
    if (applicationId != kApplicationId) return Damaged("not a prefs store");
    if (version != kSchemaVersion) return Damaged("unknown store version " + std::to_string(version));
    if (tableSql != kCreateTable) return Damaged("unexpected prefs table");
    return {};
}

sqlite::Status PrefsFile::Load(PrefsValues& values) {
    sqlite::Status status;
    sqlite::Statement rows = db_.Prepare("SELECT key, type, value FROM prefs", status);
    if (!status.Ok()) return status;
    while (rows.Step()) {
        const std::int64_t code = rows.ColumnInt(1);
        const int storage = rows.ColumnType(2);
        const std::int64_t number = rows.ColumnInt(2);
        PrefsStore::Value value{};
        if (code == kIntCode && storage == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            value.type = PrefsStore::Type::Int;
            value.intValue = static_cast<int>(number);
        } else if (code == kFloatCode && storage == SQLITE_INTEGER && number >= 0 &&
                   number <= std::numeric_limits<std::uint32_t>::max()) {
            value.type = PrefsStore::Type::Float;
            value.floatValue = std::bit_cast<float>(static_cast<std::uint32_t>(number));
        } else if (code == kStringCode && storage == SQLITE_TEXT) {
            value.type = PrefsStore::Type::String;
            value.stringValue = rows.ColumnText(2);
        } else {
            return Damaged("a value that does not match its type");
        }
        if (rows.ColumnType(0) != SQLITE_TEXT) return Damaged("a key that is not text");
        values.insert_or_assign(std::string(rows.ColumnText(0)), std::move(value));
    }
    return rows.LastStatus();
}

bool PrefsFile::Put(std::string_view key, const PrefsStore::Value& value) {
    put_.Bind(1, key);
    switch (value.type) {
        case PrefsStore::Type::Int:
            put_.Bind(2, kIntCode);
            put_.Bind(3, static_cast<std::int64_t>(value.intValue));
            break;
        case PrefsStore::Type::Float:
            // The bit pattern, so every float (negative zero, NaN payloads) reads back exactly.
            put_.Bind(2, kFloatCode);
            put_.Bind(3, static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(value.floatValue)));
            break;
        case PrefsStore::Type::String:
            put_.Bind(2, kStringCode);
            put_.Bind(3, value.stringValue);
            break;
    }
    return Commit(put_);
}

bool PrefsFile::Erase(std::string_view key) {
    erase_.Bind(1, key);
    return Commit(erase_);
}

bool PrefsFile::EraseAll() {
    return Commit(eraseAll_);
}

bool PrefsFile::Commit(sqlite::Statement& change) {
    sqlite::Status status = begin_.Run();
    if (status.Ok()) {
        status = change.Run();
    } else {
        change.Reset();
    }
    if (status.Ok()) status = commit_.Run();
    if (status.Ok()) return true;
    if (db_.InTransaction()) rollback_.Run();
    error_ = status.message;
    return false;
}

}  // namespace engine
