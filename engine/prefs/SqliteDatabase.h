#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

// Thin owning wrappers over an SQLite connection and its prepared statements. They hide the C
// handles and turn result codes into a code plus the connection's message; all policy (what a
// failure means, what to log) stays with the caller.

// A result code with the connection's message captured at the moment it failed.
struct Status {
    int code = 0;  // SQLITE_OK, or the extended result code of the failure
    std::string message;

    bool Ok() const { return code == 0; }
    // Corruption, or a file that is not a database: the bytes are bad, the disk is not.
    bool MeansDamagedFile() const;
};

class Statement {
public:
    Statement() = default;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters are numbered from 1, as in the SQL text (?1, ?2, ...). Text is copied.
    void Bind(int index, std::string_view text);
    void Bind(int index, std::int64_t number);

    // Runs one step: true while a row is ready, false when done or on failure (see LastStatus).
    bool Step();
    // Steps until done, then resets so the statement can run again.
    Status Run();
    // Ready for the next run; bindings are cleared.
    void Reset();
    const Status& LastStatus() const { return status_; }

    int ColumnType(int column) const;  // SQLITE_INTEGER, SQLITE_TEXT, ...
    std::int64_t ColumnInt(int column) const;
    std::string_view ColumnText(int column) const;  // valid until the next Step or Reset

private:
    friend class Database;
    Statement(sqlite3_stmt* statement, sqlite3* db) : statement_(statement), db_(db) {}

    sqlite3_stmt* statement_ = nullptr;
    sqlite3* db_ = nullptr;
    Status status_;
};

class Database {
public:
    enum class Mode {
        ReadWrite,  // creating the file if missing
        ReadOnly,   // the file and its -wal are never written
        // Read only, and the file is taken not to change while open: no locks, no -wal or -shm
        // file. Only for a file whose -wal file is absent or empty.
        Immutable,
    };

    // The file's bytes are not read until the first statement, so a damaged file shows up there
    // rather than here.
    static Database Open(const std::filesystem::path& file, Status& status, Mode mode = Mode::ReadWrite);

    Database() = default;
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    bool IsOpen() const { return db_ != nullptr; }
    void Close();

    void SetBusyTimeout(int milliseconds);
    // Leaves the -wal file as it is when the connection closes, instead of folding it into the
    // main file and deleting it.
    void KeepWalOnClose();

    // For fixed SQL only; anything that carries outside input goes through Prepare and Bind.
    Status Execute(std::string_view sql);
    // The first column of the first row as text ("" when there is no row).
    Status QueryText(std::string_view sql, std::string& text);
    Status QueryInt(std::string_view sql, std::int64_t& number);

    Statement Prepare(std::string_view sql, Status& status);

    bool InTransaction() const;
    // True when SQLite could open the file for reading only, as it does without a word when the
    // file may not be written.
    bool IsReadOnly() const;

private:
    explicit Database(sqlite3* db) : db_(db) {}
    Status Failure(int code) const;

    sqlite3* db_ = nullptr;
};

}  // namespace engine::sqlite
