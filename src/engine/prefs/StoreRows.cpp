/*
 * Decodes rows of the prefs table into typed values and checks them against FNV-1a sums, so a
 * damaged database still yields its intact rows. SalvageFrom opens a file and hands the connection
 * to ReadReadableRows, which steps an ordered scan, passes each row through ReadRow and calls
 * ResumeAfter when a step fails. WriteCount stores the row total with its own sum; ReadCount gives
 * it back only if the two agree, and SalvageSummary uses it to work out how many rows were lost.
 * No state is shared beyond the connection, statements and results passed as arguments.
 */
#include "engine/prefs/StoreRows.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace sky::store_rows {

int Statement::Prepare(sqlite3* db, std::string_view sql) {
    // Releases any earlier statement first, so one Statement can be prepared repeatedly without a
    // leak. If compiling fails, SQLite sets stmt_ to null, which the destructor may finalize
    // harmlessly.
    Finalize();
    return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
}

int Exec(sqlite3* db, std::string_view sql) {
    Statement stmt;
    int rc = stmt.Prepare(db, sql);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt.Handle())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryInt(sqlite3* db, std::string_view sql, std::int64_t& out) {
    Statement stmt;
    int rc = stmt.Prepare(db, sql);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt.Handle());
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(stmt.Handle(), 0);
        return SQLITE_OK;
    }
    // A query that ends without a row is an error here, and out keeps the value the caller gave
    // it.
    return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // SQLITE_STATIC means SQLite takes no copy: the bytes stay the caller's. The explicit length
    // lets text hold NUL bytes or lack a terminator.
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// h carries the running hash, so mixing "a" and then "b" gives the same result as mixing "ab" at
// once. Unsigned overflow wraps modulo 2^64, which FNV relies on.
void Mix(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= kFnvPrime;
    }
}

void MixU32(std::uint64_t& h, std::uint32_t v) {
    // The byte order is spelled out, so 1 is hashed as 01 00 00 00 on any machine and a stored sum
    // stays valid when the file moves.
    const unsigned char le[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                 static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    Mix(h, le, sizeof le);
}

std::int64_t Finish(std::uint64_t h) {
    std::int64_t out = 0;
    // SQLite integers are signed, so the 64 bits are copied unchanged; a hash with its top bit set
    // is stored as a negative number.
    std::memcpy(&out, &h, sizeof out);
    return out;
}

// A text column, bytes and all (a value may hold NUL); nullopt when SQLite, out of
// memory, hands back NULL for it.
std::optional<std::string> ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));  // before the byte count
    if (!text) return std::nullopt;
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
}

// The value of a row whose key has been read; why says what does not fit.
RowRead ReadValue(sqlite3_stmt* s, const std::string& key, PrefValue& value, std::string& why) {
    const std::int64_t kind = sqlite3_column_int64(s, 1);
    const int type = sqlite3_column_type(s, 2);
    if (kind == static_cast<int>(PrefKind::Int) && type == SQLITE_INTEGER) {
        const std::int64_t v = sqlite3_column_int64(s, 2);
        // Without this check the cast below would turn 2147483648 into a different number instead
        // of reporting the row as bad.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            why = "key \"" + key + "\" holds an integer out of range";
            return RowRead::Bad;
        }
        value = static_cast<std::int32_t>(v);
    } else if (kind == static_cast<int>(PrefKind::Float) && type == SQLITE_FLOAT) {
        value = static_cast<float>(sqlite3_column_double(s, 2));
    } else if (kind == static_cast<int>(PrefKind::Float) && type == SQLITE_NULL) {
        value = std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
    } else if (kind == static_cast<int>(PrefKind::String) && type == SQLITE_TEXT) {
        std::optional<std::string> text = ColumnText(s, 2);
        if (!text) return RowRead::NoMemory;
        value = std::move(*text);
    } else {
        why = "key \"" + key + "\" has kind " + std::to_string(kind) + " and a value that does not match it";
        return RowRead::Bad;
    }
    return RowRead::Ok;
}

}  // namespace

// The key's length marks where the key ends: key "ab" with text "c" and key "a" with text "bc"
// would otherwise both feed "abc". The kind byte is the variant's index, so reordering PrefValue's
// alternatives would invalidate stored sums.
std::int64_t RowSum(std::string_view key, const PrefValue& value) {
    std::uint64_t h = kFnvOffset;
    const auto kind = static_cast<unsigned char>(value.index());
    Mix(h, &kind, 1);
    MixU32(h, static_cast<std::uint32_t>(key.size()));
    Mix(h, key.data(), key.size());
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        MixU32(h, static_cast<std::uint32_t>(*i));
    } else if (const auto* f = std::get_if<float>(&value)) {
        std::uint32_t bits = 0x7fc00000u;
        // The preset pattern stays for a NaN, so whichever NaN was summed at writing matches the
        // quiet NaN that ReadValue makes from NULL.
        if (!std::isnan(*f)) std::memcpy(&bits, f, sizeof bits);
        MixU32(h, bits);
    } else {
        const std::string& text = std::get<std::string>(value);
        Mix(h, text.data(), text.size());
    }
    return Finish(h);
}

std::int64_t CountSum(std::int64_t rows) {
    std::uint64_t h = kFnvOffset;
    Mix(h, "rows", 4);
    MixU32(h, static_cast<std::uint32_t>(rows));
    MixU32(h, static_cast<std::uint32_t>(static_cast<std::uint64_t>(rows) >> 32));
    return Finish(h);
}

RowRead ReadRow(sqlite3_stmt* s, bool checkSum, std::string& key, PrefValue& value, std::string& why) {
    // Tested before the text is fetched, because sqlite3_column_text would convert a numeric key
    // to text and hide the mismatch.
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
        why = "a key that is not text";
        return RowRead::Bad;
    }
    std::optional<std::string> read = ColumnText(s, 0);
    if (!read) return RowRead::NoMemory;
    // Set before the value is checked, so the caller can still name the key of a row that turns
    // out bad.
    key = std::move(*read);
    if (const RowRead r = ReadValue(s, key, value, why); r != RowRead::Ok) return r;
    // Comes last because RowSum needs the decoded value. The type test matters too: a NULL sum
    // would read as 0.
    if (checkSum && (sqlite3_column_type(s, 3) != SQLITE_INTEGER || sqlite3_column_int64(s, 3) != RowSum(key, value))) {
        why = "key \"" + key + "\" fails its checksum";
        return RowRead::Bad;
    }
    return RowRead::Ok;
}

namespace {

// Bounds the probing of a file damaged all over; each probe is one descent of the tree.
constexpr int kMaxProbes = 1 << 16;

// Positions `from` (key >= ?1) on the first readable row after last: tries the keys
// just above last, at its last character first, then at shorter prefixes, so the
// scan resumes on the next page that reads. SQLITE_DONE when none is left.
int ResumeAfter(Statement& from, const std::string& last, int& probes) {
    // For last = "ab" the probes are "ac", "ad" and on to "a" plus 0xff, then "b", "c" and so on.
    // Bytes are taken as unsigned to match SQLite's default key order.
    for (std::size_t len = last.size(); len-- > 0;) {
        for (int c = static_cast<unsigned char>(last[len]) + 1; c <= 0xff; ++c) {
            // The caller keeps probes across calls, so the limit of 65536 covers the whole
            // salvage, not each gap.
            if (++probes > kMaxProbes) return SQLITE_DONE;
            const std::string probe = last.substr(0, len) + static_cast<char>(c);
            // A statement must be reset before it can be bound again. The result is ignored, as it
            // only repeats the previous step's error.
            sqlite3_reset(from.Handle());
            if (BindText(from.Handle(), 1, probe) != SQLITE_OK) return SQLITE_DONE;
            const int rc = sqlite3_step(from.Handle());
            // DONE ends the search as well: with no key at or above this probe, a higher one would
            // find nothing. Other codes mean this descent failed, so the next probe is tried.
            if (rc == SQLITE_ROW || rc == SQLITE_DONE) return rc;
        }
    }
    return SQLITE_DONE;
}

// The count a file of format 2 keeps, when its page reads and its checksum holds.
std::optional<std::int64_t> ReadCount(sqlite3* db) {
    Statement count;
    if (count.Prepare(db, "SELECT rows, sum FROM prefs_count") != SQLITE_OK) return std::nullopt;
    if (sqlite3_step(count.Handle()) != SQLITE_ROW) return std::nullopt;
    const std::int64_t rows = sqlite3_column_int64(count.Handle(), 0);
    if (sqlite3_column_int64(count.Handle(), 1) != CountSum(rows) || rows < 0) return std::nullopt;
    // A second row makes the count ambiguous, so it is refused.
    if (sqlite3_step(count.Handle()) != SQLITE_DONE) return std::nullopt;
    return rows;
}

}  // namespace

Salvage ReadReadableRows(sqlite3* db, std::vector<std::pair<std::string, PrefValue>>& values) {
    Salvage salvage;
    Statement all;
    Statement from;
    // A file of format 1 has no checksums to check.
    bool sums = true;
    if (all.Prepare(db, "SELECT key, kind, value, sum FROM prefs ORDER BY key") != SQLITE_OK) {
        sums = false;
        // Selecting NULL as the fourth column keeps the column positions the same for both
        // formats.
        if (all.Prepare(db, "SELECT key, kind, value, NULL FROM prefs ORDER BY key") != SQLITE_OK) {
            salvage.unreadable = true;
            return salvage;
        }
    }
    const std::string resume = sums ? "SELECT key, kind, value, sum FROM prefs WHERE key >= ?1 ORDER BY key"
                                    : "SELECT key, kind, value, NULL FROM prefs WHERE key >= ?1 ORDER BY key";
    if (from.Prepare(db, resume) != SQLITE_OK) {
        salvage.unreadable = true;
        return salvage;
    }
    if (sums) salvage.rows = ReadCount(db);
    sqlite3_stmt* s = all.Handle();
    // Before the first text key, resume from the smallest one-character key.
    std::string last(1, '\0');
    int probes = 0;
    int rc = sqlite3_step(s);
    while (rc != SQLITE_DONE) {
        if (rc != SQLITE_ROW) {
            salvage.unreadable = true;
            // From here on the scan runs on the resume statement. ResumeAfter returns only ROW or
            // DONE, so the loop either reads that row or ends.
            s = from.Handle();
            rc = ResumeAfter(from, last, probes);
            continue;
        }
        std::string key;
        PrefValue value;
        std::string why;
        const RowRead read = ReadRow(s, sums, key, value, why);
        const bool textKey = sqlite3_column_type(s, 0) == SQLITE_TEXT;
        // Bad rows move last forward too, so a resume starts beyond them. An empty key becomes one
        // NUL byte, because ResumeAfter has no character to raise in an empty string.
        if (textKey) last = key.empty() ? std::string(1, '\0') : key;
        if (read == RowRead::Ok) {
            values.emplace_back(std::move(key), std::move(value));
        } else {
            salvage.bad.push_back(textKey ? key : std::string("(a key that is not text)"));
        }
        rc = sqlite3_step(s);
    }
    return salvage;
}

Salvage SalvageFrom(const std::string& name, std::vector<std::pair<std::string, PrefValue>>& values) {
    sqlite3* db = nullptr;
    Salvage salvage;
    if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        salvage.unreadable = true;
    } else {
        std::int64_t appId = 0;
        const bool foreign =
            QueryInt(db, "PRAGMA application_id", appId) == SQLITE_OK && appId != 0 && appId != kApplicationId;
        // Lets SQLite read a file shorter than its header says (a truncation) page by
        // page instead of refusing it whole; the connection is read-only all the same.
        Exec(db, "PRAGMA writable_schema=ON");
        if (!foreign) salvage = ReadReadableRows(db, values);
    }
    // Needed after a failed open too, since SQLite usually hands back a handle even then.
    // ReadReadableRows has finalized its statements by now, so they cannot keep the connection
    // open.
    sqlite3_close(db);
    return salvage;
}

int WriteCount(sqlite3* db, std::size_t rows) {
    Statement write;
    // Prepared before the DELETE, so if the INSERT does not compile the old count stays. No
    // transaction is opened here; the two steps are atomic only inside one the caller holds.
    int rc = write.Prepare(db, "INSERT INTO prefs_count (rows, sum) VALUES (?1, ?2)");
    if (rc != SQLITE_OK) return rc;
    const auto n = static_cast<std::int64_t>(rows);
    if ((rc = Exec(db, "DELETE FROM prefs_count")) != SQLITE_OK) return rc;
    sqlite3_bind_int64(write.Handle(), 1, n);
    sqlite3_bind_int64(write.Handle(), 2, CountSum(n));
    rc = sqlite3_step(write.Handle());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string SalvageSummary(std::size_t kept, const Salvage& salvage) {
    const std::size_t bad = salvage.bad.size();
    // Rows the file says it held that were neither kept nor read as bad.
    std::optional<std::size_t> unread;
    // With 15 rows recorded, 10 kept and 2 bad, 3 are unread and the text says 5 lost. With 11
    // recorded the subtraction would wrap below zero, so unread stays empty.
    if (salvage.rows && static_cast<std::size_t>(*salvage.rows) >= kept + bad) {
        unread = static_cast<std::size_t>(*salvage.rows) - kept - bad;
    }
    std::string text = "kept " + std::to_string(kept) + " keys and lost " + std::to_string(bad + unread.value_or(0));
    if (bad > 0) {
        text += ", " + std::to_string(bad) + " of them rows that did not check out (";
        for (std::size_t i = 0; i < bad && i < 8; ++i) text += (i ? ", \"" : "\"") + salvage.bad[i] + "\"";
        text += bad > 8 ? ", ...)" : ")";
    }
    if (unread && *unread > 0) {
        text += ", " + std::to_string(*unread) + " on pages that could not be read";
    } else if (!unread && salvage.unreadable) {
        text += " and whatever stood on its unreadable pages";
    } else if (!unread && salvage.rows) {
        text += " (it said it held " + std::to_string(*salvage.rows) + ")";
    }
    return text;
}

}  // namespace sky::store_rows
