/*
 * Prints saved progress from a private copy of the SQLite store. PrintPrefs makes a scratch
 * folder, Snapshot fills it with the store and its write-ahead log, PrintRows reads the copy, and
 * the folder is removed whether or not that worked. The first step to fail leaves its reason in
 * `error`.
 */
#include "app/PrefsPrinter.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace sky {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStore = "prefs.sqlite3";

// A copy of the store and its log that did not change while it was taken.
bool Snapshot(const fs::path& dataDir, const fs::path& into, std::string& error) {
    const fs::path store = dataDir / kStore;
    const fs::path wal = dataDir / (std::string(kStore) + "-wal");
    std::error_code ec;
    // Up to five tries with 50 ms after each, so a store that never rests gives up after about a
    // quarter of a second of waiting.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto before = fs::last_write_time(store, ec);
        if (ec) {
            error = "no saved progress in " + dataDir.string() + " (" + ec.message() + ")";
            return false;
        }
        // Has its own error code because a missing log is normal. The time is then the smallest
        // possible value, so a log that appears during the copy compares unequal and forces
        // another try.
        std::error_code walEc;
        const auto walBefore = fs::last_write_time(wal, walEc);
        fs::copy_file(store, into / kStore, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot read " + store.string() + ": " + ec.message();
            return false;
        }
        // Clears the log of an earlier try, which must not be paired with a newer store. SQLite
        // finds the log by the store's name plus "-wal", so the copy keeps that name.
        fs::remove(into / (std::string(kStore) + "-wal"), walEc);
        if (fs::exists(wal)) fs::copy_file(wal, into / (std::string(kStore) + "-wal"), ec);
        std::error_code after;
        if (fs::last_write_time(store, after) == before &&
            (!fs::exists(wal) || fs::last_write_time(wal, after) == walBefore))
            return true;
        usleep(50000);  // the game wrote meanwhile: take it again
    }
    error = "the saved progress kept changing while it was read; try again";
    return false;
}

bool PrintRows(const fs::path& file, std::ostream& out, std::string& error) {
    sqlite3* db = nullptr;
    // The copy is ours: it may replay its log, but nothing is written back to the game's store.
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* select = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and it holds the
        // message; without one, only the code can be explained. Closing a null connection does
        // nothing.
        error = std::string("not a store of saved progress: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return false;
    }
    // Rows go out as they are read, so a failure midway leaves the earlier ones printed and still
    // returns false.
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        out << (key ? key : "") << " = ";
        // The kind column decides how the value is read: kind 0 with value 3 prints `int 3`, and a
        // kind other than 0 or 1 prints as a quoted string.
        switch (sqlite3_column_int(select, 1)) {
            case 0:
                out << "int " << sqlite3_column_int(select, 2);
                break;
            case 1:
                out << "float " << static_cast<float>(sqlite3_column_double(select, 2));
                break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                out << "string \"" << (text ? text : "") << "\"";
            }
        }
        out << '\n';
    }
    // The message belongs to the connection, so it is taken before the close.
    if (rc != SQLITE_DONE) error = std::string("reading the saved progress failed: ") + sqlite3_errmsg(db);
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rc == SQLITE_DONE;
}

}  // namespace

bool PrintPrefs(const fs::path& dataDir, std::ostream& out, std::string& error) {
    std::error_code ec;
    const fs::path scratch = fs::temp_directory_path(ec) / ("skyborne-prefs-" + std::to_string(getpid()));
    // A process id can be reused, so a folder left by an earlier run may already have this name.
    fs::remove_all(scratch, ec);
    if (!fs::create_directory(scratch, ec)) {
        error = "cannot make a temporary folder: " + ec.message();
        return false;
    }
    fs::permissions(scratch, fs::perms::owner_all, ec);  // the copy is the player's own
    const bool ok = Snapshot(dataDir, scratch, error) && PrintRows(scratch / kStore, out, error);
    // Its error is ignored: a failed cleanup does not change the answer.
    fs::remove_all(scratch, ec);
    return ok;
}

}  // namespace sky
