#pragma once

// The rows of prefs.sqlite3 as SQLite keeps them: reading, checking and writing
// them. Used only by PreferencesStore.cpp; not part of the engine's interface.

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferencesStore.h"

namespace sky::store_rows {

// Marks the file as ours, so a database of some other program is never mistaken
// for saved progress.
constexpr std::int32_t kApplicationId = 0x536B7942;  // "SkyB"
// 1: key, kind, value. 2: each row also carries a checksum of its key, kind and
// value, and a second table the number of rows, so a changed byte or a lost page
// is found instead of read as another value.
constexpr int kFormatVersion = 2;
constexpr std::string_view kTableSqlV1 =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
// Word for word what SQLite makes of kTableSqlV1 when the column is added, so a
// migrated file and a new one hold the same schema.
constexpr std::string_view kTableSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, sum INTEGER) WITHOUT ROWID";
constexpr std::string_view kCountSql = "CREATE TABLE prefs_count (rows INTEGER NOT NULL, sum INTEGER NOT NULL)";

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    int Prepare(sqlite3* db, std::string_view sql);
    void Finalize() {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    sqlite3_stmt* Handle() const { return stmt_; }
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs a statement that returns nothing of interest.
int Exec(sqlite3* db, std::string_view sql);
// A pragma or query with one value in its first row.
int QueryInt(sqlite3* db, std::string_view sql, std::int64_t& out);
int BindText(sqlite3_stmt* stmt, int index, std::string_view text);

// 64-bit FNV-1a over the kind, the key's length and bytes and the value's bytes
// (a NaN as one fixed pattern: SQLite keeps every NaN as NULL).
std::int64_t RowSum(std::string_view key, const PrefValue& value);
std::int64_t CountSum(std::int64_t rows);

enum class RowRead { Ok, Bad, NoMemory };

// One row of a "SELECT key, kind, value, sum" (sum NULL in a file of format 1,
// where checkSum is false); why names the key when the row does not fit or its
// checksum fails.
RowRead ReadRow(sqlite3_stmt* s, bool checkSum, std::string& key, PrefValue& value, std::string& why);

// What could be read out of a damaged or foreign-kept file.
struct Salvage {
    std::vector<std::string> bad;      // keys of rows read that did not check out
    bool unreadable = false;           // some rows could not be read at all
    std::optional<std::int64_t> rows;  // how many rows the file says it holds, when that reads
};

// Reads every row that can be read and checks out, in key order, stepping over
// rows that do not and over pages that cannot be read.
Salvage ReadReadableRows(sqlite3* db, std::vector<std::pair<std::string, PrefValue>>& values);

// The rows of a file (a path or a file: address), read through a read-only
// connection so the file stays as it was. Nothing is taken from another
// program's database.
Salvage SalvageFrom(const std::string& name, std::vector<std::pair<std::string, PrefValue>>& values);

// The number of rows with its checksum, in the one row of prefs_count.
int WriteCount(sqlite3* db, std::size_t rows);

// "kept 12 keys and lost 3: ..." for the log.
std::string SalvageSummary(std::size_t kept, const Salvage& salvage);

}  // namespace sky::store_rows
