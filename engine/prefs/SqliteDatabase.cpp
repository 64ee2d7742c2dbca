/*
 * Wraps an SQLite connection and its prepared statements so that destructors release the handles
 * and result codes become Status values. Database::Open yields the connection, Prepare compiles
 * SQL on it, and the resulting Statement is bound, stepped and read. A failed bind or step stays
 * in status_ and makes later steps return false until Reset clears it. Execute, QueryText and
 * QueryInt go through that cycle for one-off SQL. A Statement borrows the connection's handle for
 * its error text, so it has to be gone before the Database is closed.
 */
#include "engine/prefs/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace engine::sqlite {

namespace {

Status MakeStatus(sqlite3* db, int code) {
    // A ready row and a finished run are normal results, so they become code 0 and Ok() needs a
    // single comparison.
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return {};
    // The connection's message can be stale after some calls; fall back to the code's own text.
    std::string message =
        db != nullptr && sqlite3_extended_errcode(db) == code ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return {code, std::move(message)};
}

// "file:" and the absolute path with every byte but the unreserved ones and '/' percent-encoded,
// so that no '?', '#' or '%' in a folder name is read as part of the URI.
std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    // The unsigned type keeps bytes above 0x7F positive, so c >> 4 stays within 0..15 as an index
    // into kHex.
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            // A space, 0x20, becomes "%20", and '#', 0x23, becomes "%23".
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri;
}

}  // namespace

bool Status::MeansDamagedFile() const {
    // An extended code keeps its primary code in the low eight bits: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// --- Statement ---------------------------------------------------------------------------------

Statement::Statement(Statement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)),
      db_(std::exchange(other.db_, nullptr)),
      status_(std::move(other.status_)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // Releases the statement held so far, a no-op on null. Without the self-check above, a
        // self-move would finalize the handle and then keep it.
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
        db_ = std::exchange(other.db_, nullptr);
        status_ = std::move(other.status_);
    }
    return *this;
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

void Statement::Bind(int index, std::string_view text) {
    const int code =
        sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    // Only a failure is stored, so a later successful bind cannot hide an earlier failed one.
    if (code != SQLITE_OK) status_ = MakeStatus(db_, code);
}

void Statement::Bind(int index, std::int64_t number) {
    const int code = sqlite3_bind_int64(statement_, index, number);
    if (code != SQLITE_OK) status_ = MakeStatus(db_, code);
}

bool Statement::Step() {
    if (!status_.Ok()) return false;  // a failed bind stops the run before it touches the file
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    // SQLITE_DONE turns into an Ok status here, which is how a caller tells the end of the rows
    // from an error after false.
    status_ = MakeStatus(db_, code);
    return false;
}

Status Statement::Run() {
    while (Step()) {
    }
    // Copied first because Reset wipes status_.
    Status result = status_;
    Reset();
    return result;
}

void Statement::Reset() {
    // Resetting also ends a read left partway through its rows, which would otherwise hold its
    // transaction open. Bindings survive sqlite3_reset, so they are cleared separately.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    status_ = {};
}

int Statement::ColumnType(int column) const {
    return sqlite3_column_type(statement_, column);
}

std::int64_t Statement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string_view Statement::ColumnText(int column) const {
    // The text has to be fetched before the size: this call may convert the value to UTF-8, and
    // the byte count must describe the converted form. An SQL NULL gives a null pointer, returned
    // as an empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // Asked for the bytes after the text so the length counts any embedded zero bytes.
    const int size = sqlite3_column_bytes(statement_, column);
    return text == nullptr ? std::string_view() : std::string_view(text, static_cast<std::size_t>(size));
}

// --- Database ----------------------------------------------------------------------------------

Database Database::Open(const std::filesystem::path& file, Status& status, Mode mode) {
    sqlite3* db = nullptr;
    // NOMUTEX drops SQLite's own locking of the connection, so two threads must not use it at the
    // same time.
    int flags = SQLITE_OPEN_NOMUTEX;
    std::string name = file.string();
    switch (mode) {
        case Mode::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case Mode::ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case Mode::Immutable:
            // Without the URI flag, "?immutable=1" would be taken as part of the file name.
            flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            name = FileUri(file) + "?immutable=1";
            break;
    }
    const int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) {
        status = MakeStatus(db, code);
        sqlite3_close(db);  // a handle comes back even when the open fails
        return {};
    }
    // From here on, calls return extended codes, the form MakeStatus compares with to decide
    // whether the connection's message belongs to the failure.
    sqlite3_extended_result_codes(db, 1);
    status = {};
    return Database(db);
}

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        Close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

Database::~Database() {
    Close();
}

void Database::Close() {
    // Statements belong to their owner and must be finalized first; close_v2 would otherwise keep
    // the connection alive as a zombie until they are.
    sqlite3_close_v2(db_);
    // Makes a second Close, or the destructor after an explicit one, do nothing.
    db_ = nullptr;
}

void Database::SetBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

void Database::KeepWalOnClose() {
    // The setting lives on the connection, so it must be made after Open and before Close.
    if (db_ != nullptr) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

Status Database::Failure(int code) const {
    return MakeStatus(db_, code);
}

Status Database::Execute(std::string_view sql) {
    Status status;
    Statement statement = Prepare(sql, status);
    if (!status.Ok()) return status;
    return statement.Run();
}

Status Database::QueryText(std::string_view sql, std::string& text) {
    Status status;
    Statement statement = Prepare(sql, status);
    if (!status.Ok()) return status;
    text.clear();
    // The view is copied into `text` before Run steps on and invalidates it. If this step failed,
    // Run returns that failure without stepping again.
    if (statement.Step()) text = statement.ColumnText(0);
    return statement.Run();
}

Status Database::QueryInt(std::string_view sql, std::int64_t& number) {
    Status status;
    Statement statement = Prepare(sql, status);
    if (!status.Ok()) return status;
    number = 0;
    if (statement.Step()) number = statement.ColumnInt(0);
    return statement.Run();
}

Statement Database::Prepare(std::string_view sql, Status& status) {
    sqlite3_stmt* statement = nullptr;
    // With no tail pointer passed, only the first statement in `sql` is compiled and the rest is
    // ignored. The persistent flag hints that the statement may be kept and reused for long.
    const int code = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    status = Failure(code);
    if (code != SQLITE_OK) return {};
    return Statement(statement, db_);
}

bool Database::InTransaction() const {
    // SQLite can roll a transaction back by itself after some errors, so the connection is asked
    // rather than a flag kept here.
    return db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
}

bool Database::IsReadOnly() const {
    // The call gives -1 for an unknown database name, hence the comparison with 1.
    return db_ != nullptr && sqlite3_db_readonly(db_, "main") == 1;
}

}  // namespace engine::sqlite
