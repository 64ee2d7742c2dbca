#include "engine/prefs/PrefsFile.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/prefs/PrefsFileReader.h"
#include "engine/prefs/PrefsSchema.h"

namespace engine {

namespace {

// Long enough to wait out another process's commit, short enough not to hang the game.
constexpr int kBusyTimeoutMs = 2000;
// The first bytes of every SQLite database file.
constexpr std::string_view kHeader{"SQLite format 3\0", 16};

// The file opened and read fine but is not a store this game wrote.
sqlite::Status Damaged(std::string what) {
    return {SQLITE_CORRUPT, std::move(what)};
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

// "; dropped 2 that did not match their type: a, b" and the like, or "" when nothing was lost.
std::string LossNote(const PrefsFileContents& contents) {
    constexpr std::size_t kNamed = 10;
    std::string note;
    if (!contents.dropped.empty()) {
        note = fmt::format("; dropped {} that did not match their type: ", contents.dropped.size());
        for (std::size_t i = 0; i < contents.dropped.size() && i < kNamed; ++i)
            note += (i == 0 ? "" : ", ") + contents.dropped[i];
        if (contents.dropped.size() > kNamed)
            note += fmt::format(" and {} more", contents.dropped.size() - kNamed);
    }
    if (contents.status.Ok() && !contents.complete) note += "; the rest of the file could not be read";
    return note;
}

}  // namespace

bool PrefsFile::StartsLikeADatabase(const std::filesystem::path& file) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) return true;  // SQLite reports the rest
    std::ifstream in(file, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0) return true;
    return in.gcount() == sizeof header && std::string_view(header, sizeof header) == kHeader;
}

std::unique_ptr<PrefsFile> PrefsFile::Open(const std::filesystem::path& file, Log& log, PrefsValues& values) {
    sqlite::Status status;
    if (auto prefs = TryOpen(file, values, status)) return prefs;
    if (status.MeansDamagedFile()) return Replace(file, status, log, values);

    // The file may still be readable where it cannot be written (a read-only data folder, a file
    // the player does not own): the progress in it is the player's, so it is loaded all the same.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file, ignored)) {
        PrefsFileContents contents = PrefsFileReader::Read(file);
        if (contents.status.Ok()) {
            values = std::move(contents.values);
            log.Errorf(
                "prefs: cannot write store '{}' ({}); its {} values are loaded, but changes cannot be kept "
                "after the game closes{}",
                file.string(), status.message, values.size(), LossNote(contents));
            return nullptr;
        }
    }
    log.Errorf("prefs: cannot use store '{}' ({}); settings will be kept in memory only", file.string(),
               status.message);
    return nullptr;
}

std::unique_ptr<PrefsFile> PrefsFile::Replace(const std::filesystem::path& file, const sqlite::Status& damage,
                                              Log& log, PrefsValues& values) {
    std::filesystem::path aside;
    std::string moveError;
    if (!MoveAside(file, aside, moveError)) {
        PrefsFileContents contents = PrefsFileReader::Read(file);
        values = std::move(contents.values);
        log.Errorf(
            "prefs: store '{}' is damaged ({}) and could not be moved aside ({}); its {} readable values "
            "are loaded, but settings will be kept in memory only{}",
            file.string(), damage.message, moveError, values.size(), LossNote(contents));
        return nullptr;
    }
    sqlite::Status status;
    std::unique_ptr<PrefsFile> prefs = TryOpen(file, values, status);
    if (!prefs) {
        log.Errorf(
            "prefs: store '{}' is damaged ({}); moved it to '{}', but cannot start a new one ({}); settings "
            "will be kept in memory only",
            file.string(), damage.message, aside.string(), status.message);
        return nullptr;
    }
    PrefsFileContents contents = PrefsFileReader::Read(aside);
    if (contents.values.empty()) {
        log.Errorf("prefs: store '{}' is damaged ({}); moved it to '{}' and starting from defaults{}",
                   file.string(), damage.message, aside.string(), LossNote(contents));
        return prefs;
    }
    if (!prefs->PutAll(contents.values)) {
        values = std::move(contents.values);
        log.Errorf(
            "prefs: store '{}' is damaged ({}); moved it to '{}', but cannot write its {} readable values "
            "into a new one ({}); settings will be kept in memory only",
            file.string(), damage.message, aside.string(), values.size(), prefs->Error());
        return nullptr;
    }
    values = std::move(contents.values);
    log.Errorf(
        "prefs: store '{}' is damaged ({}); moved it to '{}' and carried its {} readable values into "
        "a new one{}",
        file.string(), damage.message, aside.string(), values.size(), LossNote(contents));
    return prefs;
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
    if (db_.IsReadOnly()) return {SQLITE_READONLY, "it is read only"};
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
    bool isEmpty = false;
    sqlite::Status status = PrefsSchema::Check(db_, isEmpty);
    if (!status.Ok() || !isEmpty || !createIfNew) return status;
    if (status = db_.Execute(PrefsSchema::kCreateTable); !status.Ok()) return status;
    // Pragmas take no parameters; these are the constants of the schema, never outside input.
    status = db_.Execute("PRAGMA application_id = " + std::to_string(PrefsSchema::kApplicationId));
    if (status.Ok()) status = db_.Execute("PRAGMA user_version = " + std::to_string(PrefsSchema::kVersion));
    return status;
}

sqlite::Status PrefsFile::Load(PrefsValues& values) {
    sqlite::Status status;
    sqlite::Statement rows = db_.Prepare(PrefsSchema::kSelectAll, status);
    if (!status.Ok()) return status;
    while (rows.Step()) {
        std::optional<PrefsStore::Value> value = PrefsSchema::Decode(rows);
        // The file is set aside as it is, and its readable rows carried into a new one (see Replace).
        if (!value) return Damaged("a value that does not match its type");
        values.insert_or_assign(std::string(rows.ColumnText(0)), std::move(*value));
    }
    return rows.LastStatus();
}

bool PrefsFile::Put(std::string_view key, const PrefsStore::Value& value) {
    put_.Bind(1, key);
    PrefsSchema::Bind(put_, 2, value);
    return Commit(put_);
}

bool PrefsFile::PutAll(const PrefsValues& values) {
    sqlite::Status status = begin_.Run();
    for (auto entry = values.begin(); status.Ok() && entry != values.end(); ++entry) {
        put_.Bind(1, entry->first);
        PrefsSchema::Bind(put_, 2, entry->second);
        status = put_.Run();
    }
    if (status.Ok()) status = commit_.Run();
    if (status.Ok()) return true;
    put_.Reset();
    if (db_.InTransaction()) rollback_.Run();
    error_ = status.message;
    return false;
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
