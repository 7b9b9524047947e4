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

#include "engine/prefs/StoreRows.h"

namespace sky {

namespace fs = std::filesystem;
using namespace store_rows;

namespace {

PreferencesStore::RepairStepHook repairStepHook = nullptr;

void RepairStep(std::string_view step) {
    if (repairStepHook) repairStepHook(step);
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string ErrnoText() { return std::strerror(errno); }

// Makes a new or renamed directory entry survive a power cut.
void SyncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool SyncFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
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

using Rows = std::vector<std::pair<std::string, PrefValue>>;

// Binds one row (key, kind, value, sum) to ?1..?4.
int BindRow(sqlite3_stmt* s, const std::string& key, const PrefValue& value) {
    int rc = BindText(s, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, static_cast<int>(KindOf(value)));
    if (rc == SQLITE_OK) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            rc = sqlite3_bind_int(s, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            rc = sqlite3_bind_double(s, 3, static_cast<double>(*f));
        } else {
            rc = BindText(s, 3, std::get<std::string>(value));
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 4, RowSum(key, value));
    return rc;
}

constexpr std::string_view kUpsertSql = "INSERT OR REPLACE INTO prefs (key, kind, value, sum) VALUES (?1, ?2, ?3, ?4)";

// Every row with its checksum and then the count, inside the caller's transaction.
template <class Map>
int WriteEveryRow(sqlite3* db, const Map& values) {
    Statement upsert;
    int rc = upsert.Prepare(db, kUpsertSql);
    for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it) {
        rc = BindRow(upsert.Handle(), it->first, it->second);
        if (rc == SQLITE_OK) rc = sqlite3_step(upsert.Handle()) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        upsert.Reset();
    }
    return rc == SQLITE_OK ? WriteCount(db, values.size()) : rc;
}

// Runs sql (several statements) and says why it failed; rolls back what it began.
bool ExecAll(sqlite3* db, const std::string& sql, std::string& why) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    why = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    return false;
}

std::string SchemaSql() {
    return std::string(kTableSql) + "; " + std::string(kCountSql) +
           "; PRAGMA application_id=" + std::to_string(kApplicationId) +
           "; PRAGMA user_version=" + std::to_string(kFormatVersion) + ";";
}

}  // namespace

void PreferencesStore::SetRepairStepHookForTests(RepairStepHook hook) { repairStepHook = hook; }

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
    bool dirReadOnly = false;  // the directory takes no new file: nothing can be saved
    sqlite3* db = nullptr;
    Statement begin;
    Statement commit;
    Statement rollback;
    Statement upsert;
    Statement erase;
    Statement count;

    Disk() = default;
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;
    ~Disk() {
        CloseDatabase();
        if (lockFd >= 0) ::close(lockFd);  // releases the directory
    }

    void CloseDatabase() {
        for (Statement* stmt : {&begin, &commit, &rollback, &upsert, &erase, &count}) stmt->Finalize();
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    // Closes without folding the write-ahead log into the file, so a file that is
    // set aside or kept for a newer version stays exactly as it was found.
    void CloseUntouched() {
        if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        CloseDatabase();
    }

    fs::path Beside(std::string_view suffix) const { return file.string() + std::string(suffix); }
    std::string Error() const { return db ? sqlite3_errmsg(db) : "not open"; }
    std::string FailureCause() const;

    Check Load(ValueMap& values);
    Check LoadReadOnly(ValueMap& values, std::string why);
    std::string Lock();  // empty when the directory is ours
    Check Validate(bool& isNew, std::int64_t& version);
    Check ReadRows(ValueMap& values, bool sums);
    Check Initialise();
    Check Migrate(const ValueMap& values);
    Check PrepareStatements();
    Check CopyAside(std::string& copiedTo);
    Check BuildRepair(const ValueMap& values, const fs::path& target);
    Check Repair(const std::string& why, ValueMap& values, Log& log);
    void FinishInterruptedRepair(Log& log);
    Check CopyTo(std::string& copiedTo);
};

// A file the game may not write: read through a read-only connection (or, when
// SQLite cannot set up its log for one, as an immutable file) and never written.
Check PreferencesStore::Disk::LoadReadOnly(ValueMap& values, std::string why) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return Check::Keep(Outcome::ReadOnly, std::move(why));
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
        Rows rows;
        const Salvage salvage = SalvageFrom(name, rows);
        values.clear();
        for (auto& [key, value] : rows) values.insert_or_assign(std::move(key), std::move(value));
        if (!salvage.unreadable) {
            if (!salvage.bad.empty()) why += "; " + SalvageSummary(values.size(), salvage);
            break;
        }
    }
    return Check::Keep(Outcome::ReadOnly, std::move(why));
}

Check PreferencesStore::Disk::Load(ValueMap& values) {
    std::error_code ec;
    const bool exists = fs::exists(file, ec);
    if (dirReadOnly) return LoadReadOnly(values, "the data directory " + Quoted(dir) + " is read-only");
    if (exists && ::access(file.c_str(), W_OK) != 0) return LoadReadOnly(values, "it is read-only");
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (exists ? 0 : SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return Check::Failed(Error());
    sqlite3_extended_result_codes(db, 1);
    // We own the directory anyway; holding the file exclusively also keeps the
    // WAL index in our memory instead of a shared-memory file.
    if ((rc = Exec(db, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return Check::FromSqlite(db, rc);

    bool isNew = false;
    std::int64_t version = 0;
    if (Check check = Validate(isNew, version); check.outcome != Outcome::Ok) {
        if (check.outcome == Outcome::Newer || check.outcome == Outcome::ReadOnly) {
            Rows rows;
            ReadReadableRows(db, rows);
            for (auto& [key, value] : rows) values.insert_or_assign(std::move(key), std::move(value));
            CloseUntouched();
        }
        return check;
    }
    if (!isNew) {
        if (Check check = ReadRows(values, version >= 2); check.outcome != Outcome::Ok) return check;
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
    } else if (version < kFormatVersion) {
        if (Check check = Migrate(values); check.outcome != Outcome::Ok) return check;
    }
    return PrepareStatements();
}

Check PreferencesStore::Disk::Validate(bool& isNew, std::int64_t& version) {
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
    if (int rc = QueryInt(db, "PRAGMA application_id", appId); rc != SQLITE_OK) return Check::FromSqlite(db, rc);
    if (int rc = QueryInt(db, "PRAGMA user_version", version); rc != SQLITE_OK) return Check::FromSqlite(db, rc);

    Statement schema;
    int rc = schema.Prepare(db, "SELECT type, name, sql FROM sqlite_schema WHERE name NOT LIKE 'sqlite^_%' ESCAPE '^'");
    if (rc != SQLITE_OK) return Check::FromSqlite(db, rc);
    int objects = 0;
    bool ourTable = false;
    bool countTable = false;
    std::string foreign;
    while ((rc = sqlite3_step(schema.Handle())) == SQLITE_ROW) {
        ++objects;
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(schema.Handle(), 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(schema.Handle(), 1));
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(schema.Handle(), 2));
        const bool table = type && name && sql && std::string_view(type) == "table";
        const std::string_view wantedTable = version >= 2 ? kTableSql : kTableSqlV1;
        if (table && std::string_view(name) == "prefs" && std::string_view(sql) == wantedTable) {
            ourTable = true;
        } else if (table && version >= 2 && std::string_view(name) == "prefs_count" &&
                   std::string_view(sql) == kCountSql) {
            countTable = true;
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
    if (version < 1) return Check::Damaged("unknown format version " + std::to_string(version));
    if (!foreign.empty()) return Check::Damaged("unexpected " + foreign);
    if (!ourTable) return Check::Damaged("the prefs table is missing");
    if (version >= 2 && !countTable) return Check::Damaged("the prefs_count table is missing");
    return Check::Ok();
}

// Every row must read with its kind and, from format 2 on, its checksum; and the
// rows must be as many as the file says it holds.
Check PreferencesStore::Disk::ReadRows(ValueMap& values, bool sums) {
    Statement select;
    int rc = select.Prepare(
        db, sums ? "SELECT key, kind, value, sum FROM prefs" : "SELECT key, kind, value, NULL FROM prefs");
    if (rc != SQLITE_OK) return Check::FromSqlite(db, rc);
    sqlite3_stmt* s = select.Handle();
    std::size_t rows = 0;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::string key;
        PrefValue value;
        std::string why;
        const RowRead read = ReadRow(s, sums, key, value, why);
        if (read == RowRead::NoMemory) return Check::Failed("out of memory reading the store");
        if (read == RowRead::Bad) return Check::Damaged(why);
        values.insert_or_assign(std::move(key), std::move(value));
        ++rows;
    }
    if (rc != SQLITE_DONE) return Check::FromSqlite(db, rc);
    if (!sums) return Check::Ok();

    Statement count;
    if ((rc = count.Prepare(db, "SELECT rows, sum FROM prefs_count")) != SQLITE_OK) return Check::FromSqlite(db, rc);
    rc = sqlite3_step(count.Handle());
    if (rc != SQLITE_ROW) {
        return rc == SQLITE_DONE ? Check::Damaged("its key count is missing") : Check::FromSqlite(db, rc);
    }
    const std::int64_t said = sqlite3_column_int64(count.Handle(), 0);
    if (sqlite3_column_int64(count.Handle(), 1) != CountSum(said))
        return Check::Damaged("its key count fails its checksum");
    if (sqlite3_step(count.Handle()) != SQLITE_DONE) return Check::Damaged("it keeps more than one key count");
    if (said != static_cast<std::int64_t>(rows)) {
        return Check::Damaged("it says it holds " + std::to_string(said) + " keys but " + std::to_string(rows) +
                              " were found");
    }
    return Check::Ok();
}

Check PreferencesStore::Disk::Initialise() {
    std::string why;
    if (!ExecAll(db,
                 "BEGIN IMMEDIATE; " + SchemaSql() + " INSERT INTO prefs_count VALUES (0, " +
                     std::to_string(CountSum(0)) + "); COMMIT;",
                 why)) {
        return Check::Failed("cannot create the store: " + why);
    }
    SyncDirectory(dir);
    return Check::Ok();
}

// A store of format 1 gains its checksums and count in one transaction; the
// rows just read are written back with them.
Check PreferencesStore::Disk::Migrate(const ValueMap& values) {
    std::string why;
    if (!ExecAll(db,
                 "BEGIN IMMEDIATE; ALTER TABLE prefs ADD COLUMN sum INTEGER; " + std::string(kCountSql) +
                     "; PRAGMA user_version=" + std::to_string(kFormatVersion) + ";",
                 why)) {
        return Check::Keep(Outcome::ReadOnly, "its format cannot be brought up to date (" + why + ")");
    }
    int rc = WriteEveryRow(db, values);
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
    if (rc != SQLITE_OK) {
        const std::string cause = FailureCause();
        Exec(db, "ROLLBACK");
        CloseUntouched();
        return Check::Keep(Outcome::ReadOnly, "its format cannot be brought up to date (" + cause + ")");
    }
    return Check::Ok();
}

Check PreferencesStore::Disk::PrepareStatements() {
    const std::pair<Statement*, std::string_view> all[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&upsert, kUpsertSql},
        {&erase, "DELETE FROM prefs WHERE key = ?1"},
        {&count, "UPDATE prefs_count SET rows = ?1, sum = ?2"},
    };
    for (const auto& [stmt, sql] : all) {
        if (int rc = stmt->Prepare(db, sql); rc != SQLITE_OK) return Check::FromSqlite(db, rc);
    }
    return Check::Ok();
}

namespace {

// Copies from to to byte for byte and syncs it; the test hook hears `halfway`
// once half of it is written.
bool CopyFileSynced(const fs::path& from, const fs::path& to, std::string_view halfway, std::string& why) {
    std::ifstream in(from, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (!in.good() && !in.eof()) {
        why = "cannot read " + Quoted(from);
        return false;
    }
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot create " + Quoted(to) + ": " + ErrnoText();
        return false;
    }
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const std::size_t chunk =
            std::min<std::size_t>(bytes.size() - done, std::max<std::size_t>(bytes.size() / 2, 1));
        const ssize_t n = ::write(fd, bytes.data() + done, chunk);
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
        if (ok && !halfway.empty() && done < bytes.size()) RepairStep(halfway);
    }
    if (!ok || ::fsync(fd) != 0) {
        why = "cannot write " + Quoted(to) + ": " + ErrnoText();
        ok = false;
    }
    ::close(fd);
    return ok;
}

void RemoveQuietly(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace

// A byte-for-byte copy of the damaged file and its log under a name not used
// before. Written under a .part name and renamed when whole, so a copy cut short
// never passes for the damaged file.
Check PreferencesStore::Disk::CopyAside(std::string& copiedTo) {
    const std::string base = file.string() + ".damaged-" + LocalStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::string why;
    const fs::path wal = Beside("-wal");
    const bool hasWal = fs::exists(wal, ec);
    if (hasWal && !CopyFileSynced(wal, target + "-wal.part", "", why)) return Check::Failed(why);
    if (!CopyFileSynced(file, target + ".part", "copying", why)) return Check::Failed(why);
    if (hasWal) fs::rename(target + "-wal.part", target + "-wal", ec);
    if (!ec) fs::rename(target + ".part", target, ec);
    if (ec) return Check::Failed("cannot name the copy " + Quoted(target) + ": " + ec.message());
    SyncDirectory(dir);
    copiedTo = target;
    return Check::Ok();
}

// A whole new store holding values, built at target and synced; no log is left
// beside it.
Check PreferencesStore::Disk::BuildRepair(const ValueMap& values, const fs::path& target) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) RemoveQuietly(target.string() + suffix);
    sqlite3* out = nullptr;
    std::string why;
    int rc = sqlite3_open_v2(target.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    bool ok = rc == SQLITE_OK && ExecAll(out,
                                         "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; "
                                         "PRAGMA synchronous=FULL; BEGIN IMMEDIATE; " +
                                             SchemaSql(),
                                         why);
    if (ok && (rc = WriteEveryRow(out, values)) != SQLITE_OK) {
        why = sqlite3_errmsg(out);
        ok = false;
    }
    if (ok) RepairStep("building");
    ok = ok && ExecAll(out, "COMMIT", why);
    if (!ok && why.empty()) why = out ? sqlite3_errmsg(out) : sqlite3_errstr(rc);
    sqlite3_close(out);  // folds the log into the file and removes it
    std::error_code ec;
    if (ok && fs::exists(target.string() + "-wal", ec)) {
        ok = false;
        why = "its log could not be folded in";
    }
    if (ok && !SyncFile(target)) {
        ok = false;
        why = "cannot sync it: " + ErrnoText();
    }
    if (!ok) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) RemoveQuietly(target.string() + suffix);
        return Check::Failed("cannot build the repaired store " + Quoted(target) + ": " + why);
    }
    return Check::Ok();
}

// At every moment of a repair the next start finds either the damaged file in
// its place (and repairs it again) or the complete repair: it is built as
// .repair, renamed .repaired once whole, and only then the damaged file's log
// goes and the repair takes the file's name. FinishInterruptedRepair completes
// the last steps after a kill.
Check PreferencesStore::Disk::Repair(const std::string& why, ValueMap& values, Log& log) {
    CloseUntouched();
    Rows rows;
    const Salvage salvage = SalvageFrom(file.string(), rows);
    values.clear();
    for (auto& [key, value] : rows) values.insert_or_assign(std::move(key), std::move(value));
    RepairStep("salvaged");
    auto cannot = [&](const std::string& cause) {
        log.Error("Preferences: " + Quoted(file) + " is not a valid store (" + why + ") and cannot be repaired (" +
                  cause + "); it stays as it is, playing on what it holds: " + SalvageSummary(values.size(), salvage) +
                  ".");
        return Check::Keep(Outcome::ReadOnly,
                           "the damaged store " + Quoted(file) + " cannot be repaired (" + cause + ")");
    };
    std::string copy;
    if (Check c = CopyAside(copy); c.outcome != Outcome::Ok) return cannot(c.why);
    RepairStep("copied");
    const fs::path building = Beside(".repair");
    const fs::path repaired = Beside(".repaired");
    if (Check c = BuildRepair(values, building); c.outcome != Outcome::Ok) return cannot(c.why);
    RepairStep("built");
    std::error_code ec;
    fs::rename(building, repaired, ec);
    if (ec) return cannot("cannot rename " + Quoted(building) + ": " + ec.message());
    SyncDirectory(dir);
    RepairStep("marked");
    RemoveQuietly(Beside("-wal"));
    RemoveQuietly(Beside("-shm"));
    RepairStep("cleared");
    fs::rename(repaired, file, ec);
    if (ec) return cannot("cannot rename " + Quoted(repaired) + ": " + ec.message());
    SyncDirectory(dir);
    RepairStep("renamed");
    log.Error("Preferences: " + Quoted(file) + " is not a valid store (" + why + "); set it aside as " + Quoted(copy) +
              " and repaired it: " + SalvageSummary(values.size(), salvage) + ".");
    ValueMap fresh;
    Check check = Load(fresh);
    if (check.outcome == Outcome::Ok) values = std::move(fresh);
    return check;
}

// A repair that was killed after its new file was whole is completed; one cut
// short before that is thrown away (the damaged file is still in place and is
// repaired again), as is a copy of it that was never finished.
void PreferencesStore::Disk::FinishInterruptedRepair(Log& log) {
    std::error_code ec;
    const fs::path repaired = Beside(".repaired");
    if (fs::exists(repaired, ec)) {
        RemoveQuietly(Beside("-wal"));
        RemoveQuietly(Beside("-shm"));
        fs::rename(repaired, file, ec);
        SyncDirectory(dir);
        if (ec) {
            log.Error("Preferences: cannot finish the repair of " + Quoted(file) + ": " + ec.message());
        } else {
            log.Info("Preferences: finished the repair of " + Quoted(file) + " that the last start began.");
        }
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) RemoveQuietly(Beside(".repair").string() + suffix);
    const std::string prefix = file.filename().string() + ".damaged-";
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".part")) RemoveQuietly(entry.path());
    }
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

}  // namespace

// One lock file description per store: a second store in this process is
// refused just like one in another process, and a dead process lets go. In a
// directory that takes no writes the lock is taken on the file read-only where
// it exists, and the store opens read-only.
std::string PreferencesStore::Disk::Lock() {
    const fs::path lockPath = dir / kLockFileName;
    dirReadOnly = ::access(dir.c_str(), W_OK) != 0;
    lockFd = dirReadOnly ? -1 : ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd < 0 && (dirReadOnly || errno == EROFS || errno == EACCES || errno == EPERM)) {
        dirReadOnly = true;
        lockFd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (lockFd < 0) return {};  // no game could have locked a folder no one can write
    }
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

    if (!disk->dirReadOnly) {
        disk->FinishInterruptedRepair(log);
        MoveStrayJournal(disk->file, log);
    }
    const bool wasEmpty = IsEmptyFile(disk->file);
    ValueMap values;
    Check check = disk->Load(values);
    if (check.outcome == Outcome::Damaged) check = disk->Repair(check.why, values, log);
    std::string readOnly;
    if (check.outcome == Outcome::Newer || check.outcome == Outcome::ReadOnly) {
        log.Error("Preferences: " + Quoted(disk->file) + " opened read-only, " + check.why + "; " +
                  std::to_string(values.size()) + " keys read, nothing will be saved.");
        readOnly = check.outcome == Outcome::Newer
                       ? "it was saved by a newer version of Skyborne; update the game to keep playing with it"
                   : check.why == "it is read-only" ? "the file " + Quoted(disk->file) + " is read-only"
                                                    : check.why;
    } else if (check.outcome != Outcome::Ok) {
        return fail("Cannot open the preferences file " + Quoted(disk->file) + ": " + check.why);
    }
    // Info: a first start cut short leaves exactly this.
    if (wasEmpty) log.Info("Preferences: " + Quoted(disk->file) + " was empty (0 bytes); started with defaults.");
    log.Info("Preferences: opened " + Quoted(disk->file) + " with " + std::to_string(values.size()) + " keys.");
    std::unique_ptr<PreferencesStore> store(
        new PreferencesStore(log, std::move(disk), std::move(values), std::move(readOnly)));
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
        if (BindRow(d.upsert.Handle(), key, it->second) != SQLITE_OK) {
            fail();
            d.upsert.Reset();
            return false;
        }
        return step(d.upsert);
    };
    // The count goes with the rows, so a row lost later is found as missing.
    auto count = [&] {
        const auto rows = static_cast<std::int64_t>(values_.size());
        if (sqlite3_bind_int64(d.count.Handle(), 1, rows) != SQLITE_OK ||
            sqlite3_bind_int64(d.count.Handle(), 2, CountSum(rows)) != SQLITE_OK) {
            d.count.Reset();
            return fail();
        }
        return step(d.count);
    };

    bool ok = step(d.begin);
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) ok = write(*it);
    if (ok) ok = count();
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
