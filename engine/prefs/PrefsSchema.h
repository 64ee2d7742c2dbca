#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/SqliteDatabase.h"

namespace engine {

// The layout of a store file: one table and nothing else, marked with the game's application id.
// Shared by the store that writes the file and the reader that rescues values from one it cannot use.
class PrefsSchema {
public:
    static constexpr std::int64_t kApplicationId = 0x54427066;
    static constexpr std::int64_t kVersion = 1;
    // Written exactly as SQLite keeps it in sqlite_schema, so that the check below can compare text.
    static constexpr std::string_view kCreateTable =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK (type IN (0, 1, "
        "2)), value NOT NULL) WITHOUT ROWID";
    // Type codes as stored in the file: never renumber them.
    static constexpr std::int64_t kIntCode = 0;
    static constexpr std::int64_t kFloatCode = 1;
    static constexpr std::int64_t kStringCode = 2;
    // Every row, in the columns Decode reads.
    static constexpr std::string_view kSelectAll = "SELECT key, type, value FROM prefs";

    // Ok when the file holds exactly the store's table (and at most SQLite's own index of it) under
    // the game's application id and version, or when it is a new, empty file (`isEmpty`). Anything
    // else, a trigger or a view added by hand included, is a damaged file: a trigger could undo every
    // write while each reports success.
    static sqlite::Status Check(sqlite::Database& db, bool& isEmpty);

    // The value in a row of kSelectAll, or nothing when the value does not match its type code or
    // the key is not text.
    static std::optional<PrefsStore::Value> Decode(const sqlite::Statement& row);

    // Binds `value` as parameters `typeIndex` and `typeIndex + 1`: its type code and its value.
    static void Bind(sqlite::Statement& statement, int typeIndex, const PrefsStore::Value& value);
};

}  // namespace engine
