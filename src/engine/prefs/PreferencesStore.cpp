#include "engine/prefs/PreferencesStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

namespace sky {

namespace fs = std::filesystem;

namespace {

// Marks the file as ours, so a database of some other program is never mistaken
// for saved progress.
constexpr std::int32_t kApplicationId = 0x536B7942;  // "SkyB"
constexpr int kFormatVersion = 1;
constexpr std::string_view kCreateTableSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string ErrnoText() { return std::strerror(errno); }

// Makes a new or renamed directory entry survive a power cut.
void SyncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Permissions, a full disk, I/O, memory and locks are reasons to stop, not to set
// the file aside. Anything else SQLite says about the file (not a database, corrupt,
// a file format or a schema it cannot read) means the bytes themselves are bad.
bool IsDamageCode(int rc) {
    switch (rc & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_NOLFS:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
            return false;
        default:
            return true;
    }
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        // Bitwise, so -0.0 replaces 0.0 and a NaN is not rewritten every time.
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

// Newer and ReadOnly: the file is sound but must be kept as it is.
enum class Outcome { Ok, Damaged, Failed, Newer, ReadOnly };

struct Check {
    Outcome outcome = Outcome::Ok;
    std::string why;

    static Check Ok() { return {}; }
    static Check Damaged(std::string why) { return {Outcome::Damaged, std::move(why)}; }
    static Check Failed(std::string why) { return {Outcome::Failed, std::move(why)}; }
    static Check Keep(Outcome outcome, std::string why) { return {outcome, std::move(why)}; }
    static Check FromSqlite(sqlite3* db, int rc) {
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return IsDamageCode(rc) ? Damaged(std::move(why)) : Failed(std::move(why));
    }
};

// A text column, bytes and all (a value may hold NUL); nullopt when SQLite, out of
// memory, hands back NULL for it.
std::optional<std::string> ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));  // before the byte count
    if (!text) return std::nullopt;
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
}

enum class RowRead { Ok, Bad, NoMemory };

// One row of the prefs table; why names the key when the row does not fit.
RowRead ReadRow(sqlite3_stmt* s, std::string& key, PrefValue& value, std::string& why) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
        why = "a key that is not text";
        return RowRead::Bad;
    }
    std::optional<std::string> read = ColumnText(s, 0);
    if (!read) return RowRead::NoMemory;
    key = std::move(*read);
    const std::int64_t kind = sqlite3_column_int64(s, 1);
    const int type = sqlite3_column_type(s, 2);
    if (kind == static_cast<int>(PrefKind::Int) && type == SQLITE_INTEGER) {
        const std::int64_t v = sqlite3_column_int64(s, 2);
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

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    int Prepare(sqlite3* db, std::string_view sql) {
        Finalize();
        return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                                  nullptr);
    }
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
int Exec(sqlite3* db, std::string_view sql) {
    Statement stmt;
    int rc = stmt.Prepare(db, sql);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt.Handle())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A pragma or query with one value in its first row.
int QueryInt(sqlite3* db, std::string_view sql, std::int64_t& out) {
    Statement stmt;
    int rc = stmt.Prepare(db, sql);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt.Handle());
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(stmt.Handle(), 0);
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// What could be read out of a damaged or foreign-kept file.
struct Salvage {
    std::size_t skipped = 0;  // rows read but of no kind the store has
    bool unreadable = false;  // some rows could not be read at all
};

// Bounds the probing of a file damaged all over; each probe is one descent of the tree.
constexpr int kMaxProbes = 1 << 16;

// Positions `from` (key >= ?1) on the first readable row after last: tries the keys
// just above last, at its last character first, then at shorter prefixes, so the
// scan resumes on the next page that reads. SQLITE_DONE when none is left.
int ResumeAfter(Statement& from, const std::string& last, int& probes) {
    for (std::size_t len = last.size(); len-- > 0;) {
        for (int c = static_cast<unsigned char>(last[len]) + 1; c <= 0xff; ++c) {
            if (++probes > kMaxProbes) return SQLITE_DONE;
            const std::string probe = last.substr(0, len) + static_cast<char>(c);
            sqlite3_reset(from.Handle());
            if (BindText(from.Handle(), 1, probe) != SQLITE_OK) return SQLITE_DONE;
            const int rc = sqlite3_step(from.Handle());
            if (rc == SQLITE_ROW || rc == SQLITE_DONE) return rc;
        }
    }
    return SQLITE_DONE;
}

// Reads every row that can be read, in key order, stepping over rows that do not
// fit and over pages that cannot be read.
template <class Map>
Salvage ReadReadableRows(sqlite3* db, Map& values) {
    Salvage salvage;
    Statement all;
    Statement from;
    if (all.Prepare(db, "SELECT key, kind, value FROM prefs ORDER BY key") != SQLITE_OK ||
        from.Prepare(db, "SELECT key, kind, value FROM prefs WHERE key >= ?1 ORDER BY key") != SQLITE_OK) {
        salvage.unreadable = true;
        return salvage;
    }
    sqlite3_stmt* s = all.Handle();
    // Before the first text key, resume from the smallest one-character key.
    std::string last(1, '\0');
    int probes = 0;
    int rc = sqlite3_step(s);
    while (rc != SQLITE_DONE) {
        if (rc != SQLITE_ROW) {
            salvage.unreadable = true;
            s = from.Handle();
            rc = ResumeAfter(from, last, probes);
            continue;
        }
        std::string key;
        PrefValue value;
        std::string why;
        const RowRead read = ReadRow(s, key, value, why);
        if (sqlite3_column_type(s, 0) == SQLITE_TEXT) last = key.empty() ? std::string(1, '\0') : key;
        if (read == RowRead::Ok) {
            values.insert_or_assign(std::move(key), std::move(value));
        } else {
            ++salvage.skipped;
        }
        rc = sqlite3_step(s);
    }
    return salvage;
}

// The rows of a file (a path or a file: address), read through a read-only
// connection so the file stays as it was. Nothing is taken from another
// program's database.
template <class Map>
Salvage SalvageFrom(const std::string& name, Map& values) {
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
    sqlite3_close(db);
    return salvage;
}

}  // namespace

const char* PrefKindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "int";
        case PrefKind::Float:
            return "float";
        case PrefKind::String:
            return "string";
    }
    return "?";
}

struct PreferencesStore::Disk {
    fs::path dir;
    fs::path file;
    int lockFd = -1;
    sqlite3* db = nullptr;
    Statement begin;
    Statement commit;
    Statement rollback;
    Statement upsert;
    Statement erase;

    Disk() = default;
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;
    ~Disk() {
        CloseDatabase();
        if (lockFd >= 0) ::close(lockFd);  // releases the directory
    }

    void CloseDatabase() {
        for (Statement* stmt : {&begin, &commit, &rollback, &upsert, &erase}) stmt->Finalize();
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    // Closes without folding the write-ahead log into the file, so a file that is
    // set aside or kept for a newer version stays exactly as it was found.
    void CloseUntouched() {
        if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        CloseDatabase();
    }

    std::string Error() const { return db ? sqlite3_errmsg(db) : "not open"; }
    std::string FailureCause() const;

    Check Load(ValueMap& values);
    Check LoadReadOnly(ValueMap& values);
    std::string Lock();  // empty when the directory is ours
    Check Validate(bool& isNew);
    Check ReadRows(ValueMap& values);
    Check Initialise();
    Check PrepareStatements();
    Check SetAside(std::string& movedTo);
    Check CopyTo(std::string& copiedTo);
};

// A file the game may not write: read through a read-only connection (or, when
// SQLite cannot set up its log for one, as an immutable file) and never written.
Check PreferencesStore::Disk::LoadReadOnly(ValueMap& values) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += {'%', kHex[(c >> 4) & 0xf], kHex[c & 0xf]};
        } else {
            uri += c;
        }
    }
    for (const std::string& name : {file.string(), uri + "?immutable=1"}) {
        values.clear();
        if (!SalvageFrom(name, values).unreadable) break;
    }
    return Check::Keep(Outcome::ReadOnly, "it is read-only");
}

Check PreferencesStore::Disk::Load(ValueMap& values) {
    std::error_code ec;
    const bool exists = fs::exists(file, ec);
    if (exists && ::access(file.c_str(), W_OK) != 0) return LoadReadOnly(values);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (exists ? 0 : SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return Check::Failed(Error());
    sqlite3_extended_result_codes(db, 1);
    // We own the directory anyway; holding the file exclusively also keeps the
    // WAL index in our memory instead of a shared-memory file.
    if ((rc = Exec(db, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return Check::FromSqlite(db, rc);

    bool isNew = false;
    if (Check check = Validate(isNew); check.outcome != Outcome::Ok) {
        if (check.outcome == Outcome::Newer || check.outcome == Outcome::ReadOnly) {
            ReadReadableRows(db, values);
            CloseUntouched();
        }
        return check;
    }
    if (!isNew) {
        if (Check check = ReadRows(values); check.outcome != Outcome::Ok) return check;
    }

    // WAL with a full sync on every commit: a commit is one append and one fsync
    // of the log, and a committed flush survives a crash or a power cut.
    Statement mode;
    if ((rc = mode.Prepare(db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return Check::FromSqlite(db, rc);
    if ((rc = sqlite3_step(mode.Handle())) != SQLITE_ROW) return Check::FromSqlite(db, rc);
    const auto* journal = reinterpret_cast<const char*>(sqlite3_column_text(mode.Handle(), 0));
    if (!journal || std::string_view(journal) != "wal") {
        return Check::Failed(std::string("cannot switch to write-ahead logging (journal mode ") +
                             (journal ? journal : "?") + ")");
    }
    mode.Finalize();
    if ((rc = Exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return Check::FromSqlite(db, rc);

    if (isNew) {
        if (Check check = Initialise(); check.outcome != Outcome::Ok) return check;
    }
    return PrepareStatements();
}

Check PreferencesStore::Disk::Validate(bool& isNew) {
    {
        Statement check;
        // The full check: the quick one misses keys out of order, and SQLite then finds
        // and replaces only one of two rows with the same key, so a write is lost.
        int rc = check.Prepare(db, "PRAGMA integrity_check");
        if (rc != SQLITE_OK) return Check::FromSqlite(db, rc);
        rc = sqlite3_step(check.Handle());
        if (rc != SQLITE_ROW) return Check::FromSqlite(db, rc);
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.Handle(), 0));
        if (!first || std::string_view(first) != "ok") {
            return Check::Damaged(std::string("integrity check failed: ") + (first ? first : "?"));
        }
    }
    // A header that names a newer writer opens read-only: every save would fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        if (::access(file.c_str(), W_OK) != 0) return Check::Keep(Outcome::ReadOnly, "it is read-only");
        return Check::Damaged("its header lets SQLite only read it");
    }

    std::int64_t appId = 0;
    std::int64_t version = 0;
    if (int rc = QueryInt(db, "PRAGMA application_id", appId); rc != SQLITE_OK) return Check::FromSqlite(db, rc);
    if (int rc = QueryInt(db, "PRAGMA user_version", version); rc != SQLITE_OK) return Check::FromSqlite(db, rc);

    Statement schema;
    int rc = schema.Prepare(db, "SELECT type, name, sql FROM sqlite_schema WHERE name NOT LIKE 'sqlite^_%' ESCAPE '^'");
    if (rc != SQLITE_OK) return Check::FromSqlite(db, rc);
    int objects = 0;
    bool ourTable = false;
    std::string foreign;
    while ((rc = sqlite3_step(schema.Handle())) == SQLITE_ROW) {
        ++objects;
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(schema.Handle(), 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(schema.Handle(), 1));
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(schema.Handle(), 2));
        if (type && name && sql && std::string_view(type) == "table" && std::string_view(name) == "prefs" &&
            std::string_view(sql) == kCreateTableSql) {
            ourTable = true;
        } else if (foreign.empty()) {
            foreign = std::string(type ? type : "?") + " \"" + (name ? name : "?") + "\"";
        }
    }
    if (rc != SQLITE_DONE) return Check::FromSqlite(db, rc);

    // An empty database is what a crash during the very first start leaves.
    if (objects == 0 && appId == 0 && version == 0) {
        isNew = true;
        return Check::Ok();
    }
    if (appId != kApplicationId) return Check::Damaged("it is the database of another program");
    // A later version of the game wrote it (the player went back to an older one):
    // kept for that version, never set aside.
    if (version > kFormatVersion) {
        return Check::Keep(Outcome::Newer,
                           "it was saved by a newer version of the game (format " + std::to_string(version) + ")");
    }
    if (version != kFormatVersion) return Check::Damaged("unknown format version " + std::to_string(version));
    if (!foreign.empty()) return Check::Damaged("unexpected " + foreign);
    if (!ourTable) return Check::Damaged("the prefs table is missing");
    return Check::Ok();
}

Check PreferencesStore::Disk::ReadRows(ValueMap& values) {
    Statement select;
    int rc = select.Prepare(db, "SELECT key, kind, value FROM prefs");
    if (rc != SQLITE_OK) return Check::FromSqlite(db, rc);
    sqlite3_stmt* s = select.Handle();
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::string key;
        PrefValue value;
        std::string why;
        const RowRead read = ReadRow(s, key, value, why);
        if (read == RowRead::NoMemory) return Check::Failed("out of memory reading the store");
        if (read == RowRead::Bad) return Check::Damaged(why);
        values.insert_or_assign(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) return Check::FromSqlite(db, rc);
    return Check::Ok();
}

Check PreferencesStore::Disk::Initialise() {
    const std::string sql = "BEGIN IMMEDIATE; " + std::string(kCreateTableSql) +
                            "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                            "; PRAGMA user_version=" + std::to_string(kFormatVersion) + "; COMMIT;";
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string why = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
        return Check::Failed("cannot create the store: " + why);
    }
    SyncDirectory(dir);
    return Check::Ok();
}

Check PreferencesStore::Disk::PrepareStatements() {
    const std::pair<Statement*, std::string_view> all[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&upsert, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&erase, "DELETE FROM prefs WHERE key = ?1"},
    };
    for (const auto& [stmt, sql] : all) {
        if (int rc = stmt->Prepare(db, sql); rc != SQLITE_OK) return Check::FromSqlite(db, rc);
    }
    return Check::Ok();
}

// Moves the file, and whatever journal belongs to it, to a name not used before,
// so nothing in it is lost and a new store can take its place.
Check PreferencesStore::Disk::SetAside(std::string& movedTo) {
    CloseUntouched();
    const std::string base = file.string() + ".damaged-" + LocalStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path companion = file.string() + suffix;
        if (fs::exists(companion, ec)) fs::rename(companion, target + suffix, ec);
    }
    fs::rename(file, target, ec);
    if (ec) return Check::Failed("cannot move it to " + Quoted(target) + ": " + ec.message());
    SyncDirectory(dir);
    movedTo = target;
    return Check::Ok();
}

// A consistent copy of the committed store under a name not used before.
Check PreferencesStore::Disk::CopyTo(std::string& copiedTo) {
    const std::string base = file.string() + ".reset-" + LocalStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    Statement vacuum;
    if (vacuum.Prepare(db, "VACUUM INTO ?1") != SQLITE_OK) return Check::Failed("cannot copy it: " + Error());
    sqlite3_stmt* raw = vacuum.Handle();
    if (BindText(raw, 1, target) != SQLITE_OK || sqlite3_step(raw) != SQLITE_DONE) {
        return Check::Failed("cannot copy it to " + Quoted(target) + ": " + Error());
    }
    SyncDirectory(dir);
    copiedTo = target;
    return Check::Ok();
}

// In words for the player: a read-only file or a full disk by name, not as an I/O error.
std::string PreferencesStore::Disk::FailureCause() const {
    if (!db) return "the store is not open";
    const int rc = sqlite3_extended_errcode(db) & 0xff;
    const int sys = (rc == SQLITE_IOERR || rc == SQLITE_CANTOPEN || rc == SQLITE_FULL) ? sqlite3_system_errno(db) : 0;
    if (rc == SQLITE_READONLY || sys == EROFS || sys == EACCES || sys == EPERM) {
        return "the file " + Quoted(file) + " is read-only";
    }
    if (rc == SQLITE_FULL || sys == ENOSPC || sys == EDQUOT) return "the disk is full";
    if (sys == EISDIR || sys == ENOTDIR) return "a directory is in the way of " + Quoted(file);
    std::string why = sqlite3_errmsg(db);
    if (sys != 0) why += std::string(" (") + std::strerror(sys) + ")";
    return why;
}

namespace {

// True when the store holds anything beyond the header its very first start
// writes: a file in write-ahead mode (header bytes 18 and 19) longer than its
// first page, or with a log that is not empty.
bool HoldsAStore(const fs::path& file) {
    unsigned char header[20] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[18] != 2 || header[19] != 2) return false;
    const std::uintmax_t pageSize = header[16] == 0 && header[17] == 1 ? 65536u : (header[16] << 8 | header[17]);
    std::error_code ec;
    const fs::path wal = file.string() + "-wal";
    return fs::file_size(file, ec) > pageSize || (fs::exists(wal, ec) && fs::file_size(wal, ec) > 0);
}

// Our store switches to a write-ahead log at its very first start, before it
// holds anything, and never uses a rollback journal again: a journal beside a
// store that holds something belongs to some other database. SQLite would play a
// hot journal back into our file; it goes aside instead, untouched. (A journal
// of the first start's switch is left to SQLite: it rolls back to nothing.)
void MoveStrayJournal(const fs::path& file, Log& log) {
    const fs::path journal = file.string() + "-journal";
    std::error_code ec;
    if (!fs::exists(journal, ec) || !HoldsAStore(file)) return;
    const fs::path target = journal.string() + ".stray-" + LocalStamp();
    fs::rename(journal, target, ec);
    if (ec) {
        fs::remove(journal, ec);
        log.Error("Preferences: removed the stray journal " + Quoted(journal) +
                  " (it could not be moved: " + ec.message() + ").");
        return;
    }
    log.Error("Preferences: moved the stray journal " + Quoted(journal) + " to " + Quoted(target) +
              " instead of playing it back into the store.");
}

// A file that exists with no bytes and no log beside it: nothing to keep, but it
// had been something once, so that is said.
bool IsEmptyFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) != 0) return false;
    const fs::path wal = file.string() + "-wal";
    return !fs::exists(wal, ec) || fs::file_size(wal, ec) == 0;
}

std::string SalvageSummary(std::size_t kept, const Salvage& salvage) {
    std::string text = "kept " + std::to_string(kept) + " keys and lost " + std::to_string(salvage.skipped);
    if (salvage.unreadable) text += " and whatever stood on its unreadable pages";
    return text;
}

}  // namespace

// One lock file description per store: a second store in this process is
// refused just like one in another process, and a dead process lets go.
std::string PreferencesStore::Disk::Lock() {
    const fs::path lockPath = dir / kLockFileName;
    lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd < 0) return "Cannot open the lock file " + Quoted(lockPath) + ": " + ErrnoText();
    if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0) return {};
    if (errno == EWOULDBLOCK) {
        return "Another Skyborne is using the data directory " + Quoted(dir) +
               "; close it first or choose another data directory.";
    }
    return "Cannot lock " + Quoted(lockPath) + ": " + ErrnoText();
}

PreferencesStore::OpenResult PreferencesStore::Open(const fs::path& dataDir, Log& log) {
    auto fail = [](std::string why) { return OpenResult{nullptr, std::move(why)}; };

    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return fail("Cannot create the data directory " + Quoted(dataDir) + ": " + ec.message());

    auto disk = std::make_unique<Disk>();
    disk->dir = dataDir;
    disk->file = dataDir / kFileName;
    if (std::string why = disk->Lock(); !why.empty()) return fail(std::move(why));

    MoveStrayJournal(disk->file, log);
    const bool wasEmpty = IsEmptyFile(disk->file);
    ValueMap values;
    Check check = disk->Load(values);
    bool salvaged = false;
    if (check.outcome == Outcome::Damaged) {
        std::string movedTo;
        const std::string why = check.why;
        if (Check moved = disk->SetAside(movedTo); moved.outcome != Outcome::Ok) {
            return fail("The preferences file " + Quoted(disk->file) + " is not a valid store (" + why + ") and " +
                        moved.why);
        }
        values.clear();
        const Salvage salvage = SalvageFrom(movedTo, values);
        log.Error("Preferences: " + Quoted(disk->file) + " is not a valid store (" + why + "); moved it to " +
                  Quoted(movedTo) + ", " + SalvageSummary(values.size(), salvage) + ".");
        ValueMap fresh;
        check = disk->Load(fresh);
        salvaged = true;
    }
    std::string readOnly;
    if (check.outcome == Outcome::Newer || check.outcome == Outcome::ReadOnly) {
        log.Error("Preferences: " + Quoted(disk->file) + " opened read-only, " + check.why + "; " +
                  std::to_string(values.size()) + " keys read, nothing will be saved.");
        readOnly = check.outcome == Outcome::Newer
                       ? "it was saved by a newer version of Skyborne; update the game to keep playing with it"
                       : "the file " + Quoted(disk->file) + " is read-only";
    } else if (check.outcome != Outcome::Ok) {
        return fail("Cannot open the preferences file " + Quoted(disk->file) + ": " + check.why);
    }
    // Info: a first start cut short leaves exactly this.
    if (wasEmpty) log.Info("Preferences: " + Quoted(disk->file) + " was empty (0 bytes); started with defaults.");
    log.Info("Preferences: opened " + Quoted(disk->file) + " with " + std::to_string(values.size()) + " keys.");
    std::unique_ptr<PreferencesStore> store(
        new PreferencesStore(log, std::move(disk), std::move(values), std::move(readOnly)));
    if (salvaged) {
        for (const auto& entry : store->values_) store->MarkDirty(entry.first);
        store->Flush();
    }
    return OpenResult{std::move(store), {}};
}

PreferencesStore::PreferencesStore(Log& log) : log_(log) {}

PreferencesStore::PreferencesStore(Log& log, std::unique_ptr<Disk> disk, ValueMap values, std::string readOnlyReason)
    : log_(log), disk_(std::move(disk)), values_(std::move(values)), readOnlyReason_(std::move(readOnlyReason)) {
    // The player hears about a store that never saves before playing on it.
    if (!readOnlyReason_.empty()) {
        saveFailure_ = readOnlyReason_;
        saveFailureCount_ = 1;
        flushFailing_ = true;
    }
}

PreferencesStore::~PreferencesStore() { Close(); }

const PrefValue* PreferencesStore::Lookup(std::string_view key, PrefKind wanted) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (KindOf(it->second) != wanted) {
        ReportMismatch(key, KindOf(it->second), wanted);
        return nullptr;
    }
    return &it->second;
}

void PreferencesStore::ReportMismatch(std::string_view key, PrefKind stored, PrefKind wanted) const {
    if (!mismatchReported_.emplace(std::string(key), wanted).second) return;
    log_.Error("Preferences: \"" + std::string(key) + "\" holds " + PrefKindName(stored) + " but was read as " +
               PrefKindName(wanted) + "; using the reader's default.");
}

int PreferencesStore::GetInt(std::string_view key, int def) const {
    const PrefValue* v = Lookup(key, PrefKind::Int);
    return v ? *std::get_if<std::int32_t>(v) : def;
}

float PreferencesStore::GetFloat(std::string_view key, float def) const {
    const PrefValue* v = Lookup(key, PrefKind::Float);
    return v ? *std::get_if<float>(v) : def;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view def) const {
    const PrefValue* v = Lookup(key, PrefKind::String);
    return v ? *std::get_if<std::string>(v) : std::string(def);
}

void PreferencesStore::SetInt(std::string_view key, int value) { Store(key, PrefValue(std::in_place_index<0>, value)); }
void PreferencesStore::SetFloat(std::string_view key, float value) {
    Store(key, PrefValue(std::in_place_index<1>, value));
}
void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    Store(key, PrefValue(std::in_place_index<2>, value));
}

void PreferencesStore::Store(std::string_view key, PrefValue value) {
    const auto* text = std::get_if<std::string>(&value);
    if (key.size() > kMaxKeyBytes || (text && text->size() > kMaxStringBytes)) {
        log_.Error("Preferences: refused to set \"" + std::string(key.substr(0, 64)) +
                   (key.size() > 64 ? "...\"" : "\"") + ": a key may have " + std::to_string(kMaxKeyBytes) +
                   " bytes and a string " + std::to_string(kMaxStringBytes) + ", this one has " +
                   std::to_string(text && text->size() > kMaxStringBytes ? text->size() : key.size()) +
                   "; the key keeps its value.");
        return;
    }
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (SameValue(it->second, value)) {
        return;  // screens rewrite unchanged keys all the time; that is no reason to flush
    } else {
        it->second = std::move(value);
    }
    MarkDirty(key);
}

void PreferencesStore::MarkDirty(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool PreferencesStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferencesStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    MarkDirty(key);
    values_.erase(it);
}

std::optional<PrefKind> PreferencesStore::KindOfKey(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return KindOf(it->second);
}

std::optional<PrefValue> PreferencesStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::pair<std::string, PrefValue>> PreferencesStore::Entries() const {
    std::vector<std::pair<std::string, PrefValue>> entries(values_.begin(), values_.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

bool PreferencesStore::StartOverKeeping(const std::function<bool(std::string_view)>& keep, std::string& copiedTo) {
    copiedTo.clear();
    if (disk_) {
        if (closed_ || !readOnlyReason_.empty() || !Flush()) {
            log_.Error("Preferences: cannot start over, the store cannot be saved: " + saveFailure_);
            return false;
        }
        if (Check copied = disk_->CopyTo(copiedTo); copied.outcome != Outcome::Ok) {
            log_.Error("Preferences: cannot start over: " + Quoted(disk_->file) + " " + copied.why);
            return false;
        }
    }
    std::vector<std::string> doomed;
    for (const auto& [key, value] : values_) {
        if (!keep(key)) doomed.push_back(key);
    }
    for (const std::string& key : doomed) DeleteKey(key);
    log_.Info("Preferences: started over; the progress before is kept in " +
              (copiedTo.empty() ? std::string("memory only") : Quoted(copiedTo)));
    return Flush();
}

bool PreferencesStore::Flush() {
    if (lastTickTime_) lastFlushTime_ = lastTickTime_;
    if (dirty_.empty()) return true;
    if (closed_) {
        log_.Error("Preferences: the store is closed; " + std::to_string(dirty_.size()) + " changes are not saved.");
        ReportSaveFailure("the store is closed");
        return false;
    }
    if (!disk_) {
        dirty_.clear();
        return true;
    }
    if (!readOnlyReason_.empty()) {
        ReportSaveFailure(readOnlyReason_);
        return false;
    }
    std::string cause;
    if (!FlushToDisk(cause)) {
        ReportSaveFailure(cause);
        return false;
    }
    dirty_.clear();
    if (flushFailing_) log_.Info("Preferences: saving to " + Quoted(disk_->file) + " works again.");
    flushFailing_ = false;
    saveFailure_.clear();
    if (onSaved_) onSaved_();
    return true;
}

// One transaction; every bind and step is checked, so nothing reaches the file
// in another form than it has in memory. Rolled back on the first failure.
bool PreferencesStore::FlushToDisk(std::string& cause) {
    Disk& d = *disk_;
    auto fail = [&] {
        if (cause.empty()) cause = d.FailureCause();
        return false;
    };
    auto step = [&](Statement& stmt) {
        const int rc = sqlite3_step(stmt.Handle());
        if (rc != SQLITE_DONE) fail();
        stmt.Reset();
        return rc == SQLITE_DONE;
    };
    auto write = [&](const std::string& key) {
        const auto it = values_.find(key);
        if (it == values_.end()) return BindText(d.erase.Handle(), 1, key) == SQLITE_OK ? step(d.erase) : fail();
        sqlite3_stmt* s = d.upsert.Handle();
        int rc = BindText(s, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, static_cast<int>(KindOf(it->second)));
        if (rc == SQLITE_OK) {
            if (const auto* i = std::get_if<std::int32_t>(&it->second)) {
                rc = sqlite3_bind_int(s, 3, *i);
            } else if (const auto* f = std::get_if<float>(&it->second)) {
                rc = sqlite3_bind_double(s, 3, static_cast<double>(*f));
            } else {
                rc = BindText(s, 3, std::get<std::string>(it->second));
            }
        }
        if (rc != SQLITE_OK) {
            fail();
            d.upsert.Reset();
            return false;
        }
        return step(d.upsert);
    };

    bool ok = step(d.begin);
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) ok = write(*it);
    if (ok) ok = step(d.commit);
    if (!ok && !sqlite3_get_autocommit(d.db)) {
        sqlite3_step(d.rollback.Handle());  // nothing more to do if even that fails
        d.rollback.Reset();
    }
    return ok;
}

// Once per failing stretch in the log (the automatic flush retries every few
// seconds); the cause stays readable for the player's notice.
void PreferencesStore::ReportSaveFailure(const std::string& cause) {
    if (!flushFailing_) {
        const std::string where = disk_ ? " to " + Quoted(disk_->file) : "";
        log_.Error("Preferences: could not save " + std::to_string(dirty_.size()) + " changes" + where + ": " + cause);
        ++saveFailureCount_;
    }
    flushFailing_ = true;
    saveFailure_ = cause;
}

void PreferencesStore::Tick(double realNowSeconds) {
    if (!lastFlushTime_ || realNowSeconds < *lastFlushTime_) lastFlushTime_ = realNowSeconds;
    lastTickTime_ = realNowSeconds;
    if (closed_ || dirty_.empty()) return;
    if (realNowSeconds - *lastFlushTime_ < kAutoFlushSeconds) return;
    Flush();
}

bool PreferencesStore::Close() {
    if (closed_) return dirty_.empty();
    const bool saved = Flush();
    disk_.reset();
    closed_ = true;
    return saved;
}

}  // namespace sky
