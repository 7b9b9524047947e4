// A damaged store: the repair against kills at each of its steps, bit flips
// against the checksums, a store of the first format, a read-only data directory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PreferencesStore.h"

namespace sky {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, PrefValue>>;

// True only for the exact text "1". With SKY_SOAK unset, empty or set to anything else, such as
// "true", the tests keep their short loops.
bool Soak() {
    const char* soak = std::getenv("SKY_SOAK");
    return soak && std::string(soak) == "1";
}

// Stricter and looser than == for floats. Equal bits match, so 0.0 and -0.0 count as different;
// any NaN matches any other NaN, which == would refuse. Different kinds never match, even when
// they hold the same number.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0 || (std::isnan(*fa) && std::isnan(fb));
    }
    return a == b;
}

::testing::AssertionResult SameEntries(const Entries& actual, const Entries& expected) {
    // Sizes are settled first, which keeps expected[i] below in range. Entries are then compared
    // by position, so the same keys in another order also count as a difference.
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << actual.size() << " keys, expected " << expected.size();
    }
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i].first != expected[i].first || !SameValue(actual[i].second, expected[i].second)) {
            return ::testing::AssertionFailure() << "key \"" << actual[i].first << "\" differs";
        }
    }
    return ::testing::AssertionSuccess();
}

// Binary mode keeps every byte as it is on disk. A file that cannot be opened reads as an empty
// string, not as an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed when this statement ends. Callers can
    // open the file with SQLite right after.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs one or more statements, stopping at the first that fails. A failed ASSERT returns from this
// helper only; the calling test is marked failed but goes on.
void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // SQLite leaves error null on success, so it must not be streamed unchecked.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Joins the error-level lines from index from onward, one per line. An empty result is how the
// tests recognise a start that had no damage to report.
std::string ErrorLines(const Log& log, std::size_t from) {
    std::string lines;
    log.ForEach(from, [&lines](const LogLine& l) {
        if (l.level == LogLevel::Error) lines += l.text + "\n";
    });
    return lines;
}

// What a player's store holds: every kind, short and long strings, over several pages.
void FillLikeAPlayer(PreferencesStore& store) {
    // Covers both signs: Int0 is -300000, Int37 is -6997, Int38 is 922 and Int119 is 642361.
    for (int i = 0; i < 120; ++i) store.SetInt("Int" + std::to_string(i), i * 7919 - 300000);
    for (int i = 0; i < 90; ++i) store.SetFloat("Float" + std::to_string(i), static_cast<float>(i) * 0.37f);
    for (int i = 0; i < 90; ++i) {
        // Lengths wrap at 200: Str0 is empty, Str15 has 195 letters and Str16 has 8 again. This
        // mixes rows of very different size, the empty string among them.
        store.SetString("Str" + std::to_string(i), std::string(static_cast<std::size_t>(i * 13 % 200), 'a' + i % 26));
    }
    store.SetInt("Points", 123456);
}
// 120 ints + 90 floats + 90 strings + Points. Change it together with the loops above, since the
// bit-flip and read-only tests count against it.
constexpr std::size_t kPlayerKeys = 301;

// Gives each test its own directory tree under the system's temporary directory, and the helpers
// to write, copy and open stores there. The process id and test name in the path keep test
// processes running side by side apart.
class StoreRepair : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("sky-repair-" + std::to_string(getpid()) + "-" + info->name());
        // Clears what an earlier process with the same id may have left, for instance after a
        // crash that skipped TearDown.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        // The hook is set on the class, not on one store, so one left in place would reach into
        // later tests.
        PreferencesStore::SetRepairStepHookForTests(nullptr);
        fs::remove_all(root_);
    }

    fs::path Dir(const std::string& name) const { return root_ / name; }
    static fs::path FileIn(const fs::path& dir) { return dir / PreferencesStore::kFileName; }

    // The store written by the game and closed, in dir.
    void WritePlayerStore(const fs::path& dir) {
        Log log;
        auto opened = PreferencesStore::Open(dir, log);
        ASSERT_TRUE(opened) << opened.error;
        FillLikeAPlayer(*opened.store);
        // Close is checked because the callers go on to damage or copy the files directly, and
        // need everything saved by then.
        ASSERT_TRUE(opened.store->Close());
    }

    // Copies the store's files (not its lock) from one directory to a fresh other.
    static void CopyStore(const fs::path& from, const fs::path& to) {
        // fs::copy refuses to overwrite an existing file, so leftovers of the previous round must
        // go first. They could also pass for part of the new copy.
        fs::remove_all(to);
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(from)) {
            if (entry.path().filename() != PreferencesStore::kLockFileName)
                fs::copy(entry.path(), to / entry.path().filename());
        }
    }

    // Opening is what triggers a repair, so this returns the entries as they stand after one. The
    // store is destroyed on return and the next call is a true new start. The log belongs to the
    // caller, who reads it afterwards. A failed open is recorded and gives an empty list.
    Entries OpenEntries(const fs::path& dir, Log& log) {
        auto opened = PreferencesStore::Open(dir, log);
        EXPECT_TRUE(opened) << opened.error;
        return opened ? opened.store->Entries() : Entries{};
    }

    fs::path root_;
};

// Ways a store is found damaged, each leaving rows to carry over.
struct Damage {
    const char* reason;
    // Changes the file of a closed store in place.
    void (*make)(const fs::path& file);
};

// Int5 was 5 * 7919 - 300000 = -260405. The row's sum column is not updated with it, and the file
// stays valid to SQLite, so only the checksum can tell.
void ChangeAValueBehindTheStore(const fs::path& file) { Sql(file, "UPDATE prefs SET value = 99 WHERE key = 'Int5';"); }
// No row is touched here; only the schema differs from what the store wrote.
void AddAnIndex(const fs::path& file) { Sql(file, "CREATE INDEX by_kind ON prefs (kind);"); }
void TruncateToHalf(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }
void NameANewerWriter(const fs::path& file) {
    std::string bytes = ReadAll(file);
    // Byte 18 of a SQLite header is the write version: 1 for a rollback journal, 2 for WAL. With a
    // larger number SQLite opens the file read-only, while the read version in byte 19 still lets
    // the rows be read.
    bytes[18] = 3;
    WriteAll(file, bytes);
}

// Each entry must make the store log a repair and leave over 100 keys, or the kill test stops at
// its reference run.
const Damage kDamages[] = {
    {"a value changed behind the store's back", ChangeAValueBehindTheStore},
    {"an index of another program", AddAnIndex},
    {"truncated to half", TruncateToHalf},
    {"a header naming a newer writer", NameANewerWriter},
};

// These must match the names the store passes to its hook, and every kind of damage must pass
// through all of them: a step that is not reached fails the test.
const char* const kRepairSteps[] = {"salvaged", "copying", "copied",  "building",
                                    "built",    "marked",  "cleared", "renamed"};

// Set in the forked child only, so it stays null in the test process.
const char* killAt = nullptr;
void KillAtNamedStep(std::string_view step) {
    // Compares the text, not the pointers; the null check comes first because a string_view cannot
    // be built from null. SIGKILL cannot be caught, so no destructor or flush runs, as in a real
    // sudden death.
    if (killAt && step == killAt) raise(SIGKILL);
}

// Opens dir in a child that is killed at the named step of its repair (or, with
// no step, after delayUs). True when the child died by the kill.
bool KilledDuringRepair(const fs::path& dir, const char* step, int delayUs) {
    const pid_t pid = fork();
    if (pid == 0) {
        // With a null step the hook still runs but never kills; the parent's timed kill does it
        // instead.
        killAt = step;
        PreferencesStore::SetRepairStepHookForTests(KillAtNamedStep);
        Log log;
        log.SetEcho(false, false);
        auto opened = PreferencesStore::Open(dir, log);
        // _exit skips the exit handlers and the buffered output inherited from the parent, which
        // would otherwise appear twice. Both codes make the function return false, as neither is a
        // kill.
        _exit(opened ? 0 : 3);
    }
    // The child may finish before the delay is over. It has not been waited for yet, so its pid
    // cannot have been reused and the late kill does nothing; the status then shows a normal exit.
    if (!step) {
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A crash by another signal, such as SIGSEGV, does not count as the kill.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A kill at any step of a repair, and at random moments during one, leaves the
// next start with exactly what an uninterrupted repair keeps. SKY_SOAK=1 runs
// the long loop (over 500 kills at the steps and as many at random moments).
TEST_F(StoreRepair, KillAtEachStepLeavesEveryReadableKey) {
    // Each round is 4 damages * 8 steps = 32 kills, so 17 rounds make 544.
    const int rounds = Soak() ? 17 : 1;
    // Shared out among the four damages: 150 tries each in the long run, 4 each otherwise.
    const int randomKills = Soak() ? 600 : 16;
    std::mt19937 rng(20270105);
    int kills = 0;
    int resumed = 0;
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.reason);
        const fs::path pristine = Dir("pristine");
        fs::remove_all(pristine);
        WritePlayerStore(pristine);
        damage.make(FileIn(pristine));
        const fs::path reference = Dir("reference");
        // The reference is repaired in a copy, so pristine keeps its damage for the rounds to
        // come.
        CopyStore(pristine, reference);
        Log refLog;
        const Entries expected = OpenEntries(reference, refLog);
        // Without a good number of surviving keys, the comparisons below would prove little.
        ASSERT_GT(expected.size(), 100u) << ErrorLines(refLog, 0);
        // Shows that the damage was noticed and repaired; otherwise there would be no repair to
        // interrupt.
        ASSERT_NE(ErrorLines(refLog, 0).find("repaired it"), std::string::npos) << ErrorLines(refLog, 0);

        auto checkNextStart = [&](const fs::path& dir) {
            Log log;
            const Entries after = OpenEntries(dir, log);
            EXPECT_TRUE(SameEntries(after, expected)) << ErrorLines(log, 0);
            // No error line means this start had no damage left to report. The count is only
            // printed, since how many starts get there depends on where the kills fall.
            if (ErrorLines(log, 0).empty()) ++resumed;
            // And the start after that finds a sound store.
            Log again;
            EXPECT_TRUE(SameEntries(OpenEntries(dir, again), expected));
            EXPECT_EQ(ErrorLines(again, 0), "");
        };
        for (int round = 0; round < rounds; ++round) {
            for (const char* step : kRepairSteps) {
                SCOPED_TRACE(step);
                const fs::path dir = Dir("killed");
                CopyStore(pristine, dir);
                ASSERT_TRUE(KilledDuringRepair(dir, step, 0)) << "the repair never reached its step";
                ++kills;
                checkNextStart(dir);
            }
        }
        for (int i = 0; i < randomKills / 4; ++i) {
            const fs::path dir = Dir("killed");
            CopyStore(pristine, dir);
            // Delays run up to 30 ms. A child that finished first is skipped, so the printed
            // number of kills can be lower than the number of tries.
            if (!KilledDuringRepair(dir, nullptr, std::uniform_int_distribution<int>(0, 30000)(rng))) continue;
            ++kills;
            checkNextStart(dir);
        }
    }
    std::cout << "[ kills    ] " << kills << " kills during repairs, " << resumed
              << " found the repair complete or finished it\n";
}

// Flips one bit of a store at a time: every key reads as it was written, or is
// left out with the loss in the log; never another value, never a new key. And
// the repair's counts add up to what the file held.
TEST_F(StoreRepair, BitFlipsNeverChangeAValueSilently) {
    const int trials = Soak() ? 3000 : 240;
    const fs::path pristine = Dir("pristine");
    WritePlayerStore(pristine);
    Log log0;
    const Entries written = OpenEntries(pristine, log0);
    ASSERT_EQ(written.size(), kPlayerKeys);
    const std::string bytes = ReadAll(FileIn(pristine));
    // A leftover -wal file could hold rows missing from the main file, and the flips, which touch
    // only the main file, would then start from an incomplete store.
    ASSERT_FALSE(fs::exists(FileIn(pristine).string() + "-wal"));

    std::mt19937 rng(4242);
    int unchanged = 0, repaired = 0, lostKeys = 0, silent = 0;
    for (int t = 0; t < trials; ++t) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(rng);
        const int bit = std::uniform_int_distribution<int>(0, 7)(rng);
        SCOPED_TRACE("byte " + std::to_string(at) + " bit " + std::to_string(bit));
        const fs::path dir = Dir("flipped");
        // A fresh directory for each trial, so that nothing an earlier repair left beside the
        // store can help or disturb this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string flipped = bytes;
        // XOR turns over just the chosen bit: 0x41 with bit 1 becomes 0x43.
        flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
        WriteAll(FileIn(dir), flipped);

        Log log;
        const Entries read = OpenEntries(dir, log);
        const std::string errors = ErrorLines(log, 0);
        std::size_t missing = 0;
        std::size_t j = 0;
        // Walks both lists in step, with j the next unread entry; this needs both in ascending key
        // order. Say a, b, c were written and a, c read: at b the next entry is c, which is not
        // smaller, so b is missing and j stays; c then matches. An entry smaller than the current
        // key matches nothing written.
        for (const auto& [key, value] : written) {
            while (j < read.size() && read[j].first < key) {
                ADD_FAILURE() << "a key that was never written: \"" << read[j].first << "\"";
                ++silent;
                ++j;
            }
            if (j < read.size() && read[j].first == key) {
                if (!SameValue(read[j].second, value)) {
                    ADD_FAILURE() << "\"" << key << "\" changed";
                    ++silent;
                }
                ++j;
            } else {
                ++missing;
            }
        }
        // Whatever remains sorts after the last written key, so it was never written either.
        for (; j < read.size(); ++j) {
            ADD_FAILURE() << "a key that was never written: \"" << read[j].first << "\"";
            ++silent;
        }
        if (missing > 0 && errors.empty()) {
            ADD_FAILURE() << missing << " keys gone with nothing in the log";
            ++silent;
        }
        // "kept K keys and lost L": K is what the game now has; K + L what the
        // file held, where the message gives L as a number.
        const std::size_t keptAt = errors.find("kept ");
        if (keptAt != std::string::npos && errors.find("whatever stood") == std::string::npos &&
            errors.find("it said it held") == std::string::npos &&
            errors.find("opened read-only") == std::string::npos) {
            std::size_t kept = 0, lost = 0;
            // Both numbers must parse, so a reworded message fails here and does not quietly skip
            // the check. "kept 300 keys and lost 1" gives 300 + 1 = 301.
            ASSERT_EQ(std::sscanf(errors.c_str() + keptAt, "kept %zu keys and lost %zu", &kept, &lost), 2) << errors;
            EXPECT_EQ(kept, read.size()) << errors;
            // For these two messages only the kept count is held to the entries read; the sum is
            // not checked.
            if (errors.find("another program") == std::string::npos &&
                errors.find("file is not a database") == std::string::npos) {
                EXPECT_EQ(kept + lost, kPlayerKeys) << errors;
            }
        }
        if (errors.empty()) {
            ++unchanged;
        } else {
            ++repaired;
        }
        lostKeys += static_cast<int>(missing);
    }
    std::cout << "[ flips    ] " << trials << " trials: " << unchanged << " read as written, " << repaired
              << " found and reported (" << lostKeys << " keys left out in all), " << silent << " silent changes\n";
    EXPECT_EQ(silent, 0);
}

// A store written before rows carried checksums opens with every key, is brought
// up to date once, and then opens like any other.
TEST_F(StoreRepair, StoreOfTheFirstFormatOpensWithEveryKey) {
    const fs::path dir = Dir("old");
    fs::create_directories(dir);
    // The table has three columns and no sum, and user_version is 1. BEGIN and the COMMIT at the
    // end put the 203 inserts into one transaction.
    std::string sql =
        "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
        "WITHOUT ROWID; PRAGMA application_id=1399552322; PRAGMA user_version=1; BEGIN;";
    for (int i = 0; i < 200; ++i)
        sql += "INSERT INTO prefs VALUES ('Gun" + std::to_string(i) + "Damage', 0, " + std::to_string(i) + ");";
    // SQLite has no NaN and stores NULL in its place, so a NULL of the float kind must read back
    // as NaN.
    sql +=
        "INSERT INTO prefs VALUES ('MusicVolume', 1, 0.25); INSERT INTO prefs VALUES ('PlayerName', 2, 'Ace');"
        "INSERT INTO prefs VALUES ('NanVolume', 1, NULL); COMMIT;";
    Sql(FileIn(dir), sql);

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the first start" : "the next start");
        Log log;
        auto opened = PreferencesStore::Open(dir, log);
        ASSERT_TRUE(opened) << opened.error;
        PreferencesStore& store = *opened.store;
        // Bringing the old format up to date is not damage and must not be logged as an error.
        EXPECT_EQ(ErrorLines(log, 0), "");
        EXPECT_FALSE(store.IsReadOnly());
        // 203 keys at the first start; 204 at the next, which also finds the Points saved by the
        // first.
        EXPECT_EQ(store.Entries().size(), 203u + static_cast<unsigned>(start));
        EXPECT_EQ(store.GetInt("Gun150Damage"), 150);
        EXPECT_EQ(store.GetFloat("MusicVolume"), 0.25f);
        EXPECT_TRUE(std::isnan(store.GetFloat("NanVolume")));
        EXPECT_EQ(store.GetString("PlayerName"), "Ace");
        // Saves 10, then 11. The open after the loop expects 11, which shows that an updated store
        // still takes changes.
        store.SetInt("Points", 10 + start);
        ASSERT_TRUE(store.Close());
    }
    Log log;
    auto opened = PreferencesStore::Open(dir, log);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened.store->GetInt("Points"), 11);
    // Lets go of the store before SQLite opens the same file directly.
    opened.store.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(FileIn(dir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE sum IS NOT NULL", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The 203 old rows plus Points.
    EXPECT_EQ(sqlite3_column_int(st, 0), 204) << "every row carries its checksum";
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// A data directory the game may not write (a disk turned read-only, a folder of
// another user): the game plays on what is saved and says at once that nothing
// will be saved, with or without a lock file left there.
TEST_F(StoreRepair, ReadOnlyDataDirectoryStillPlays) {
    // Permission bits do not hold root back, so the check has to run as another user, and only
    // root can switch to one.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to drop to another user";
    struct Case {
        const char* reason;
        bool store;
        bool lockFile;
    };
    const Case cases[] = {
        {"a store and its lock file", true, true},
        {"a store, no lock file", true, false},
        {"nothing saved yet", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const fs::path dir = Dir("readonly");
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.store) WritePlayerStore(dir);
        if (!c.lockFile) fs::remove(dir / PreferencesStore::kLockFileName);
        // Mode 755: the owner, root, may write; others may list and read but not create, rename or
        // delete anything here.
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        const std::string before = c.store ? ReadAll(FileIn(dir)) : "";

        const pid_t pid = fork();
        if (pid == 0) {
            const uid_t nobody = 65534;
            // The group goes first: once the user id is dropped, the process may no longer change
            // its group.
            if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(10);
            Log log;
            log.SetEcho(false, false);
            auto opened = PreferencesStore::Open(dir, log);
            if (!opened) {
                std::fprintf(stderr, "%s\n", opened.error.c_str());
                _exit(11);
            }
            PreferencesStore& store = *opened.store;
            // The failure has to be known right after opening, before the game has tried to save
            // anything.
            if (!store.IsReadOnly() || store.SaveFailureCount() != 1) _exit(12);
            if (store.Entries().size() != (c.store ? kPlayerKeys : 0u)) _exit(13);
            if (c.store && store.GetInt("Points") != 123456) _exit(14);
            if (store.SaveFailure() != "the data directory \"" + dir.string() + "\" is read-only") {
                std::fprintf(stderr, "%s\n", store.SaveFailure().c_str());
                _exit(15);
            }
            store.SetInt("Points", 1);
            // Both must report failure. Close is only reached once Flush has returned false.
            if (store.Flush() || store.Close()) _exit(16);
            // A failed gtest check in the child would not reach the parent, so each check above
            // has its own exit code, 10 to 16, and the parent's message shows which one failed.
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // The exit code below means something only if the child exited by itself.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        if (c.store) {
            EXPECT_EQ(ReadAll(FileIn(dir)), before);
        }
    }
}

// A damaged store that cannot be repaired (its folder takes no new file) stays as
// it is, and the game plays on what it read, told nothing will be saved.
TEST_F(StoreRepair, DamagedStoreThatCannotBeRepairedStaysAndPlays) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to drop to another user";
    const fs::path dir = Dir("stuck");
    WritePlayerStore(dir);
    ChangeAValueBehindTheStore(FileIn(dir));
    const uid_t nobody = 65534;
    // The files now belong to the user the child becomes, while the directory stays root's. So the
    // store file itself can be written, but no new file can be put beside it, unlike in the test
    // above.
    for (const auto& entry : fs::directory_iterator(dir)) ASSERT_EQ(chown(entry.path().c_str(), nobody, nobody), 0);
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    const std::string before = ReadAll(FileIn(dir));
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(10);
        Log log;
        log.SetEcho(false, false);
        auto opened = PreferencesStore::Open(dir, log);
        if (!opened) _exit(11);
        if (!opened.store->IsReadOnly()) _exit(12);
        // The changed Int5 fails its checksum and is left out, and the other 300 keys remain: 300
        // + 1 = 301.
        if (opened.store->Entries().size() + 1 != kPlayerKeys || opened.store->HasKey("Int5")) _exit(13);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Compares the raw bytes, so the damaged row too must still be there as it was found.
    EXPECT_EQ(ReadAll(FileIn(dir)), before);
}

}  // namespace
}  // namespace sky
