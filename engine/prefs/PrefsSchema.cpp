/*
 * Decides whether an opened database is a prefs store and converts values between
 * PrefsStore::Value and a row's type and value columns. PrefsFile runs Check twice while opening,
 * once before it writes anything and again under the write lock, and only then decodes rows. The
 * reader that rescues rows calls Decode without Check, so Decode has to reject bad rows by itself.
 * Decode and Bind mirror each other: a change to how one represents a value needs the same change
 * in the other.
 */
#include "engine/prefs/PrefsSchema.h"

#include <sqlite3.h>

#include <bit>
#include <limits>
#include <string>

namespace engine {

namespace {

sqlite::Status Damaged(std::string what) {
    return {SQLITE_CORRUPT, std::move(what)};
}

}  // namespace

sqlite::Status PrefsSchema::Check(sqlite::Database& db, bool& isEmpty) {
    std::int64_t applicationId = 0, version = 0;
    sqlite::Status status = db.QueryInt("PRAGMA application_id", applicationId);
    if (status.Ok()) status = db.QueryInt("PRAGMA user_version", version);
    if (!status.Ok()) return status;

    sqlite::Statement objects =
        db.Prepare("SELECT type, name, tbl_name, sql IS NULL, sql FROM sqlite_schema", status);
    if (!status.Ok()) return status;
    bool hasTable = false;
    std::string unexpected;
    while (objects.Step()) {
        const std::string_view type = objects.ColumnText(0), name = objects.ColumnText(1);
        // The text must match to the last character, so even a change of spacing in kCreateTable
        // would make existing files count as damaged.
        const bool isTable = type == "table" && name == "prefs" && objects.ColumnText(4) == kCreateTable;
        // SQLite's own index of the key, should a future SQLite make one; it carries no SQL.
        const bool isKeyIndex = type == "index" && name.starts_with("sqlite_autoindex_prefs_") &&
                                objects.ColumnText(2) == "prefs" && objects.ColumnInt(3) == 1;
        hasTable |= isTable;
        // Only the first stranger is kept for the message, but the loop runs on so that hasTable
        // is still found.
        if (isTable || isKeyIndex || !unexpected.empty()) continue;
        unexpected = type == "table" && name == "prefs" ? std::string("prefs table of another shape")
                                                        : std::string(type) + " '" + std::string(name) + "'";
    }
    // Step also ends the loop on an error, and a half-read schema must not pass for an empty one.
    if (status = objects.LastStatus(); !status.Ok()) return status;

    // With both numbers 0 but a table 'notes' present, the file is not new and fails below as "not
    // a prefs store".
    isEmpty = applicationId == 0 && version == 0 && !hasTable && unexpected.empty();
    if (isEmpty) return {};
    if (applicationId != kApplicationId) return Damaged("not a prefs store");
    if (version != kVersion) return Damaged("unknown store version " + std::to_string(version));
    if (!unexpected.empty()) return Damaged("unexpected " + unexpected + " in the store");
    if (!hasTable) return Damaged("no prefs table");
    return {};
}

std::optional<PrefsStore::Value> PrefsSchema::Decode(const sqlite::Statement& row) {
    // A TEXT column still stores a blob key as a blob.
    if (row.ColumnType(0) != SQLITE_TEXT) return std::nullopt;
    const std::int64_t code = row.ColumnInt(1);
    // Taken before the value is read, since SQLite leaves a column's type undefined after a
    // converting read.
    const int storage = row.ColumnType(2);
    const std::int64_t number = row.ColumnInt(2);
    PrefsStore::Value value{};
    // An int code with 3000000000 fails this range test and ends as nullopt instead of wrapping.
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
        value.stringValue = row.ColumnText(2);
    } else {
        return std::nullopt;
    }
    return value;
}

void PrefsSchema::Bind(sqlite::Statement& statement, int typeIndex, const PrefsStore::Value& value) {
    switch (value.type) {
        case PrefsStore::Type::Int:
            statement.Bind(typeIndex, kIntCode);
            statement.Bind(typeIndex + 1, static_cast<std::int64_t>(value.intValue));
            break;
        case PrefsStore::Type::Float:
            // The bit pattern, so every float (negative zero, NaN payloads) reads back exactly.
            statement.Bind(typeIndex, kFloatCode);
            // Going through uint32_t keeps the number non-negative, as Decode demands: -1.0f is
            // stored as 3212836864.
            statement.Bind(typeIndex + 1,
                           static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(value.floatValue)));
            break;
        case PrefsStore::Type::String:
            statement.Bind(typeIndex, kStringCode);
            statement.Bind(typeIndex + 1, value.stringValue);
            break;
    }
}

}  // namespace engine
