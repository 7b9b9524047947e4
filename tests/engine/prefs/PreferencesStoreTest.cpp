/*
 * Exercises the preferences store against real files: values are written, the process is closed,
 * killed or starved of disk space, and the file is opened again to see what survived. The fixture
 * gives each test its own directory and log, and closing one store before opening the next matters
 * because a directory admits a single owner. Crashes are staged in forked children that end by
 * _exit or SIGKILL, so no destructor can save on their behalf. Damage is made by editing the
 * closed file through SQLite or byte by byte, then judged by the surviving rows, the file set
 * aside and the errors logged. Tests that need no file use the store built from a log alone.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PreferencesStore.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// Floats are compared bit by bit, since == would call NaN unequal to itself and -0.0 equal to 0.0,
// and both cases are among the values written below. The index check comes first because std::get
// throws when the two variants hold different kinds.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

// Used for failure messages only. The last line takes whatever is neither int nor float for a
// string, so a further kind in PrefValue would make std::get throw here.
std::string Describe(const PrefValue& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) return "int " + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&v)) return "float " + std::to_string(*f);
    return "string \"" + std::get<std::string>(v) + "\"";
}

using Entries = std::vector<std::pair<std::string, PrefValue>>;

::testing::AssertionResult SameEntries(const Entries& actual, const Entries& expected) {
    // Entries are compared by position, so both lists must be in the same key order. Equal sizes
    // are checked first because the loop indexes both lists with one counter.
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << actual.size() << " keys, expected " << expected.size();
    }
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i].first != expected[i].first || !SameValue(actual[i].second, expected[i].second)) {
            return ::testing::AssertionFailure()
                   << "\"" << actual[i].first << "\" = " << Describe(actual[i].second) << ", expected \""
                   << expected[i].first << "\" = " << Describe(expected[i].second);
        }
    }
    return ::testing::AssertionSuccess();
}

// Each error overwrites the one before, so the latest wins; with no error since index from, the
// result is empty. Callers take from out of Log::Size() to leave earlier lines out.
std::string LastError(const Log& log, std::size_t from) {
    std::string line;
    log.ForEach(from, [&line](const LogLine& l) {
        if (l.level == LogLevel::Error) line = l.text;
    });
    return line;
}

// A file that cannot be opened reads as an empty string, so comparing two missing files would
// succeed.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Edits the store's file behind its back, so the store must be closed first. sqlite3_open creates
// a missing file, which the cases that start from nothing rely on. A failed ASSERT here leaves
// only this helper, not the calling test.
void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Runs body in a forked child that then ends with _exit: no destructor and no
// final flush run, just as when the game is killed. Returns the exit status.
int RunInChild(const std::function<void()>& body) {
    // Failed expectations inside the child are recorded in the child's copy of the test state and
    // never reach the parent. A body therefore has to report through its exit code; -1 means that
    // the child was ended by a signal.
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The process id and test name in the path keep parallel runs apart. SetUp only clears the
// directory and does not create it, so a test that puts files there before opening a store must
// call create_directories itself.
class PreferencesStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("sky-prefs-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A failed open is recorded but does not stop the test, and the returned pointer is then null.
    // Callers assert on it before using it.
    std::unique_ptr<PreferencesStore> Open() {
        auto opened = PreferencesStore::Open(dir_, log_);
        EXPECT_TRUE(opened) << opened.error;
        return std::move(opened.store);
    }
    fs::path File() const { return dir_ / PreferencesStore::kFileName; }
    std::vector<fs::path> SetAsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            // The -wal and -shm companions may be set aside next to the database under the same
            // prefix. They are skipped so that one damaged store counts as one file.
            if (name.rfind("prefs.sqlite3.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path dir_;
    // Shared by the stores a test opens through Open(), so errors add up across reopenings; tests
    // that count them from a given moment note log_.Size() first. As a fixture member it outlives
    // the stores held in a test body.
    Log log_;
};

TEST_F(PreferencesStoreFile, ValuesOfEveryKindSurviveReopen) {
    Entries written = {
        {"", std::string("an empty key is still a key")},
        {"Float", 0.1f},
        {"FloatInf", std::numeric_limits<float>::infinity()},
        {"FloatNaN", std::numeric_limits<float>::quiet_NaN()},
        {"FloatNegZero", -0.0f},
        {"IntMax", std::numeric_limits<std::int32_t>::max()},
        {"IntMin", std::numeric_limits<std::int32_t>::min()},
        {"Kind changes", std::string("was an int")},
        {"Str'); DROP TABLE prefs; --", std::string("'); DROP TABLE prefs; --")},
        {"StrEmpty", std::string()},
        {"StrNul", std::string("a\0b", 3)},
        {"StrUtf8", std::string("Hours: 12 \xE2\x9C\x88")},
    };
    // SameEntries compares by position, so the expected list is put into key order whatever order
    // the rows above are typed in.
    std::sort(written.begin(), written.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    {
        auto store = Open();
        ASSERT_TRUE(store);
        // This int is flushed to disk before the loop sets the same key to a string, so the save
        // has to replace a stored row of another kind and not just a pending value.
        store->SetInt("Kind changes", 7);
        ASSERT_TRUE(store->Flush());
        for (const auto& [key, value] : written) {
            if (const auto* i = std::get_if<std::int32_t>(&value)) store->SetInt(key, *i);
            if (const auto* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
            if (const auto* s = std::get_if<std::string>(&value)) store->SetString(key, *s);
        }
        // No explicit flush: closing saves.
    }
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(SameEntries(store->Entries(), written));
    EXPECT_EQ(log_.CountErrors(), 0u);
}

// The three ints are flushed first so that the deletes have rows on disk to remove. CurrentStreak
// is then deleted and set again within one unsaved batch, where the later operation must win.
TEST_F(PreferencesStoreFile, DeleteSurvivesRestart) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("LastClaimDate", 1);
        store->SetInt("CurrentStreak", 3);
        store->SetInt("Points", 10);
        ASSERT_TRUE(store->Flush());
        store->DeleteKey("LastClaimDate");
        store->DeleteKey("CurrentStreak");
        store->SetString("CurrentStreak", "set again after the delete");
    }
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("LastClaimDate"));
    EXPECT_EQ(store->GetString("CurrentStreak"), "set again after the delete");
    EXPECT_EQ(store->GetInt("Points"), 10);
}

TEST(PreferencesStoreMemory, KindMismatchGivesDefaultAndLogsOncePerKind) {
    Log log;
    PreferencesStore store(log);
    store.SetInt("Mode", 3);

    // Three reads stand for three frames: each gets the caller's default, but only the first one
    // logs, so a mismatch read every frame does not flood the log.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(store.GetFloat("Mode", 2.5f), 2.5f);
    ASSERT_EQ(log.CountErrors(), 1u);
    const std::string& line = log.Last()->text;
    EXPECT_NE(line.find("\"Mode\""), std::string::npos) << line;
    EXPECT_NE(line.find("int"), std::string::npos) << line;
    EXPECT_NE(line.find("float"), std::string::npos) << line;

    // Asking for a string is a different mismatch from asking for a float, so it logs its own
    // error and the count goes from 1 to 2. The failed reads leave the stored int untouched, as
    // the next GetInt shows.
    EXPECT_EQ(store.GetString("Mode", "fallback"), "fallback");
    EXPECT_EQ(log.CountErrors(), 2u);
    EXPECT_EQ(store.GetInt("Mode", -1), 3);

    // A set with another kind replaces the kind; the old kind is now the mismatch.
    store.SetFloat("Mode", 1.5f);
    EXPECT_EQ(store.GetFloat("Mode"), 1.5f);
    EXPECT_EQ(store.GetInt("Mode", -1), -1);
    EXPECT_EQ(log.CountErrors(), 3u);
    // A missing key is no mismatch: the default comes back and the error count stays at 3.
    EXPECT_EQ(store.GetInt("Absent", 42), 42);
    EXPECT_EQ(log.CountErrors(), 3u);
}

// What a crash keeps depends only on the clock the engine passes to Tick.
TEST_F(PreferencesStoreFile, AutoFlushAfterFiveSecondsOfTheGivenClock) {
    // Each run acts on a fresh store in a child that dies without closing it, so onDisk shows what
    // was flushed before the end and nothing else.
    struct Case {
        const char* reason;
        void (*run)(PreferencesStore&);
        int onDisk;  // value of "A" after the crash; -1 when absent
    };
    const Case cases[] = {
        {"never ticked", [](PreferencesStore& s) { s.SetInt("A", 1); }, -1},
        {"4.99 s is too soon",
         [](PreferencesStore& s) {
             // The wait counts from the first tick, not from the set: 104.99 - 100 = 4.99 s, just
             // short of the five, so A never reaches the disk.
             s.Tick(100.0);
             s.SetInt("A", 1);
             s.Tick(102.0);
             s.Tick(104.99);
         },
         -1},
        {"5 s after the first tick",
         [](PreferencesStore& s) {
             s.Tick(100.0);
             s.SetInt("A", 1);
             s.Tick(105.0);
         },
         1},
        {"a change after a long quiet spell goes out on the next tick",
         [](PreferencesStore& s) {
             s.Tick(100.0);
             // Nothing is pending at this tick, so it must not restart the wait. The next one then
             // sees 300.016 - 100 s, far past five; a restart here would leave only 0.016 s and
             // lose the change.
             s.Tick(300.0);
             s.SetInt("A", 1);
             s.Tick(300.016);
         },
         1},
        {"an explicit flush restarts the wait",
         [](PreferencesStore& s) {
             s.Tick(100.0);
             s.SetInt("A", 1);
             s.Tick(103.0);
             // Flush is given no time, so the new wait counts from the latest tick at 103. At
             // 107.9 only 4.9 s have passed, and the crash keeps the flushed 1 instead of the
             // pending 2.
             s.Flush();
             s.SetInt("A", 2);
             s.Tick(107.9);
         },
         1},
        {"and the next change goes out 5 s after it",
         [](PreferencesStore& s) {
             s.Tick(100.0);
             s.SetInt("A", 1);
             s.Tick(103.0);
             s.Flush();
             s.SetInt("A", 2);
             // 108 - 103 is exactly 5 s, which is already enough: the limit is inclusive.
             s.Tick(108.0);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        fs::remove_all(dir_);
        const int status = RunInChild([&] {
            Log log;
            auto opened = PreferencesStore::Open(dir_, log);
            if (!opened) _exit(3);
            c.run(*opened.store);
            // Ending here, before the lambda returns, keeps opened from being destroyed. Its
            // destructor would save what is pending, and the cases that expect -1 would find 1 on
            // disk.
            _exit(0);
        });
        ASSERT_EQ(status, 0);
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("A", -1), c.onDisk);
    }
}

// The n-th flush of the crash writer. Deterministic, so the state after any
// number of flushes can be rebuilt in memory; long strings make the log grow
// past a checkpoint now and then.
void WriteRound(PreferencesStore& s, int n) {
    // Round 41, for example, sets Int6 and Float1 and gives Str2 a length of 41 * 37 % 1500 = 17.
    // The function must depend on n and the store alone, because the crash test replays it from 1
    // to compare contents.
    s.SetInt("Flushes", n);
    s.SetInt("Int" + std::to_string(n % 7), n);
    s.SetFloat("Float" + std::to_string(n % 5), static_cast<float>(n) * 0.25f);
    s.SetString("Str" + std::to_string(n % 3), std::string(static_cast<std::size_t>(n * 37 % 1500), 'a' + n % 26));
    // The delete follows the sets, so a round can remove what it has just written: round 4 sets
    // Int4 and deletes Int1, but round 28 sets Int0 and deletes that same key.
    if (n % 4 == 0) s.DeleteKey("Int" + std::to_string((n / 4) % 7));
}

TEST_F(PreferencesStoreFile, EveryAcknowledgedFlushSurvivesSigkill) {
    // SKY_SOAK=1 turns the quick run of 6 rounds into 300. The seed goes into the trace to repeat
    // the chosen delays, though where the kill lands still depends on scheduling.
    const bool soak = std::getenv("SKY_SOAK") != nullptr && std::string(std::getenv("SKY_SOAK")) == "1";
    const int rounds = soak ? 300 : 6;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);

    int saved = 0;  // flushes known to be on disk
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Now and then from nothing and killed early, to crash while the file is created.
        const bool fresh = round % 10 == 0;
        if (fresh) {
            fs::remove_all(dir_);
            saved = 0;
        }
        // A fresh store is killed within 3 ms to hit its creation; the other rounds get up to 40
        // ms so that many flushes pile up.
        const int maxDelayUs = fresh ? 3000 : 40000;

        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(acks[0]);
            Log log;
            auto opened = PreferencesStore::Open(dir_, log);
            if (!opened) _exit(3);
            PreferencesStore& store = *opened.store;
            // The writer carries on from the count found on disk, so rounds are numbered without
            // gaps across crashes and a single number describes the whole expected content.
            for (int n = store.GetInt("Flushes") + 1;; ++n) {
                WriteRound(store, n);
                if (!store.Flush()) _exit(4);
                // The number is sent only after Flush has succeeded, so whatever the parent reads
                // must be on disk. A write this small to a pipe is atomic, so the kill cannot
                // leave half a number behind.
                if (write(acks[1], &n, sizeof n) != sizeof n) _exit(5);
            }
        }
        // The parent must drop its copy of the write end, or the read loop below would wait
        // forever instead of seeing end of file once the writer is dead.
        close(acks[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelayUs)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // The writer loops until it is killed, so a normal exit means that a step failed: 3 for
        // opening, 4 for flushing, 5 for reporting.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with " << WEXITSTATUS(status);

        // Starts from the count of the previous round, because the writer may be killed before it
        // reports anything. The loop then keeps the last number left in the pipe.
        int acked = saved;
        for (int n = 0; read(acks[0], &n, sizeof n) == sizeof n;) acked = n;
        close(acks[0]);

        const std::size_t logStart = log_.Size();
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_EQ(log_.CountErrors(logStart), 0u) << "the store was damaged: " << LastError(log_, logStart);
        const int flushes = store->GetInt("Flushes");
        // The writer may have committed one more flush than it lived to report.
        EXPECT_GE(flushes, acked);
        EXPECT_LE(flushes, acked + 1);
        // Takes the count found on disk, not the acknowledged one. With 17 acknowledged but 18 on
        // disk, a next writer that commits 19 and dies unreported would otherwise break the upper
        // limit of 17 + 1.
        saved = flushes;

        Log scratch;
        PreferencesStore expected(scratch);
        // Replays the same rounds into a store without a file. Comparing all entries catches a
        // flush that was only partly applied, which the counter alone would miss.
        for (int n = 1; n <= flushes; ++n) WriteRound(expected, n);
        ASSERT_TRUE(SameEntries(store->Entries(), expected.Entries()));
    }
}

// The refusal is checked both inside one process and between two. POSIX record locks never
// conflict within their own process, so the first check does not follow from the second.
TEST_F(PreferencesStoreFile, SecondOwnerOfTheDirectoryIsRefused) {
    auto first = Open();
    ASSERT_TRUE(first);
    {
        auto second = PreferencesStore::Open(dir_, log_);
        EXPECT_FALSE(second);
        EXPECT_NE(second.error.find("Another Skyborne is using the data directory \"" + dir_.string() + "\""),
                  std::string::npos)
            << second.error;
    }
    first->SetInt("Points", 5);
    // Closing saves Points and gives up the directory. The child forked below could not become its
    // owner otherwise.
    first.reset();

    // Another process: refused while it lives, and its lock dies with it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        Log log;
        auto opened = PreferencesStore::Open(dir_, log);
        const char ok = opened ? 1 : 0;
        // This byte tells the parent that the open has been tried, so the parent does not race the
        // child for the directory. The child then sleeps with the store still open until it is
        // killed.
        if (write(ready[1], &ok, 1) != 1) _exit(5);
        for (;;) pause();
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(PreferencesStore::Open(dir_, log_));
    kill(pid, SIGKILL);
    // kill returns before the process is gone. Waiting for it ensures that its lock has been
    // released before the directory is opened again.
    waitpid(pid, nullptr, 0);
    close(ready[0]);
    close(ready[1]);

    auto again = Open();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("Points"), 5);
}

// The path given as the data directory is a regular file, so no store can be made in it. The error
// has to name that path for the player to act on it.
TEST_F(PreferencesStoreFile, UnusableDirectoryIsAClearFailure) {
    fs::create_directories(dir_);
    const fs::path notADir = dir_ / "file";
    WriteAll(notADir, "x");
    auto opened = PreferencesStore::Open(notADir, log_);
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error.find(notADir.string()), std::string::npos) << opened.error;
}

// Fills a real store with enough keys to span several pages.
void WriteRealStore(const fs::path& dir) {
    Log log;
    auto opened = PreferencesStore::Open(dir, log);
    ASSERT_TRUE(opened) << opened.error;
    // 300 values of 100 bytes are about 30 KB, over seven pages of 4096 bytes, so cutting or
    // patching the file can hit some rows and spare others. Nothing is flushed explicitly: the
    // store saves and closes when opened goes out of scope.
    for (int i = 0; i < 300; ++i) opened.store->SetString("Key" + std::to_string(i), std::string(100, 'x'));
    opened.store->SetInt("Points", 1);
}

// Overwrites bytes of a file in place: what a bad disk or a stray write leaves.
void Patch(const fs::path& file, std::size_t at, std::string_view bytes) {
    // The replacement has the length of what it replaces, so nothing in the file shifts and only
    // the chosen bytes are damaged. The range check keeps a patch from growing the file.
    std::string text = ReadAll(file);
    ASSERT_LE(at + bytes.size(), text.size());
    text.replace(at, bytes.size(), bytes);
    WriteAll(file, text);
}

// What WriteRealStore put in: every key read back from a damaged file must be one of these.
bool IsWrittenValue(const std::string& key, const PrefValue& value) {
    // Guards against rows invented or altered by the recovery: a damaged key or value may be lost,
    // but it must not come back as something else.
    if (key == "Points") return SameValue(value, PrefValue(std::int32_t{1}));
    return key.rfind("Key", 0) == 0 && SameValue(value, PrefValue(std::string(100, 'x')));
}

// The 300 numbered keys plus Points.
constexpr std::size_t kWrittenKeys = 301;

TEST_F(PreferencesStoreFile, DamagedFileIsSetAsideAndEveryReadableRowCarriedOver) {
    // Each make leaves a closed file that the store must not go on using. The kept range is exact
    // where the surviving rows are known, and wide for truncation, where it depends on which pages
    // remain.
    struct Case {
        const char* reason;
        void (*make)(const fs::path& dir, const fs::path& file);
        std::size_t minKept;  // of kWrittenKeys; the exact count where every row is readable
        std::size_t maxKept;
    };
    // clang-format off
    const Case cases[] = {
        {"random bytes", [](const fs::path&, const fs::path& file) {
             // The fixed seed gives the same bytes on every run.
             std::mt19937 rng(7);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(rng());
             WriteAll(file, bytes);
         }, 0, 0},
        {"another program's database", [](const fs::path&, const fs::path& file) {
             // The table has the store's own layout, but the file carries another application id.
             // Its Points row must not be taken over, so nothing is kept.
             Sql(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                       "INSERT INTO prefs VALUES ('Points', 0, 5); PRAGMA application_id=7;");
         }, 0, 0},
        {"our table without our mark", [](const fs::path&, const fs::path& file) {
             Sql(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;");
         }, 0, 0},
        {"our store with a foreign table added", [](const fs::path& dir, const fs::path& file) {
             WriteRealStore(dir);
             Sql(file, "CREATE TABLE extra (x);");
         }, kWrittenKeys, kWrittenKeys},
        {"our store with an extra index", [](const fs::path& dir, const fs::path& file) {
             WriteRealStore(dir);
             Sql(file, "CREATE INDEX by_kind ON prefs (kind);");
         }, kWrittenKeys, kWrittenKeys},
        {"a value that does not match its kind", [](const fs::path& dir, const fs::path& file) {
             WriteRealStore(dir);
             Sql(file, "UPDATE prefs SET value = 'text' WHERE key = 'Points';");
         }, kWrittenKeys - 1, kWrittenKeys - 1},
        {"an integer out of range and a key that is not text", [](const fs::path& dir, const fs::path& file) {
             WriteRealStore(dir);
             // 1 << 40 does not fit a 32-bit int, and the blob key is not stored as text. Both
             // rows are dropped and 301 - 2 = 299 remain.
             Sql(file, "UPDATE prefs SET value = 1 << 40 WHERE key = 'Points';"
                       "UPDATE prefs SET key = x'4b65793132' WHERE key = 'Key12';");
         }, kWrittenKeys - 2, kWrittenKeys - 2},
        {"an older format version", [](const fs::path& dir, const fs::path& file) {
             WriteRealStore(dir);
             Sql(file, "PRAGMA user_version = 0;");
         }, kWrittenKeys, kWrittenKeys},
        {"a store truncated to half", [](const fs::path& dir, const fs::path& file) {
             WriteRealStore(dir);
             fs::resize_file(file, fs::file_size(file) / 2);
         }, 100, kWrittenKeys - 1},
        {"a store truncated after its second page", [](const fs::path& dir, const fs::path& file) {
             WriteRealStore(dir);
             fs::resize_file(file, 2 * 4096);
         }, 0, kWrittenKeys - 1},
        {"a schema format SQLite does not know", [](const fs::path& dir, const fs::path& file) {
             WriteRealStore(dir);
             // The schema format number is a big-endian field at offsets 44 to 47 of the SQLite
             // header, so this changes its lowest byte. SQLite then cannot read the schema, and no
             // row can be recovered.
             Patch(file, 47, "\x09");
         }, 0, 0},
        // A key that no longer sorts where it is kept: writing it again would add a
        // second row. The renamed row fails its checksum and is left out, not read
        // as a key the game never wrote.
        {"keys out of order", [](const fs::path& dir, const fs::path& file) {
             WriteRealStore(dir);
             const std::size_t at = ReadAll(file).find("Points");
             ASSERT_NE(at, std::string::npos);
             Patch(file, at, "Aoints");
         }, kWrittenKeys - 1, kWrittenKeys - 1},
        // SQLite opens it, but read-only: no save would ever succeed.
        {"a header naming a newer writer", [](const fs::path& dir, const fs::path& file) {
             WriteRealStore(dir);
             // Offset 18 of the SQLite header holds the write version, and a value above 2 makes
             // the database read-only. Every row is still readable, so all 301 are carried over.
             Patch(file, 18, "\x03");
         }, kWrittenKeys, kWrittenKeys},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(dir_, File());
        // Taken before the store touches the file, to show later that the file set aside is the
        // damaged one byte for byte.
        const std::string damaged = ReadAll(File());
        const std::size_t logStart = log_.Size();

        std::size_t kept = 0;
        bool keptPoints = false;
        {
            auto store = Open();
            ASSERT_TRUE(store);
            for (const auto& [key, value] : store->Entries()) {
                EXPECT_TRUE(IsWrittenValue(key, value)) << key << " = " << Describe(value);
            }
            kept = store->Entries().size();
            // Noted before the SetInt below, which would create Points where it was lost. The
            // final count depends on it: a store that kept 300 keys without Points ends with 301,
            // one that kept all 301 stays at 301.
            keptPoints = store->HasKey("Points");
            EXPECT_GE(kept, c.minKept);
            EXPECT_LE(kept, c.maxKept);
            EXPECT_TRUE(store->SaveFailure().empty()) << store->SaveFailure();
            // Shows that the replacement file accepts saves; the value is written when the store
            // closes at the end of this block.
            store->SetInt("Points", 30);
        }
        std::cout << "[ kept     ] " << c.reason << ": " << kept << " of " << kWrittenKeys << " keys\n";

        const auto setAside = SetAsideFiles();
        ASSERT_EQ(setAside.size(), 1u);
        EXPECT_EQ(ReadAll(setAside[0]), damaged);
        ASSERT_EQ(log_.CountErrors(logStart), 1u);
        std::string line;
        log_.ForEach(logStart, [&line](const LogLine& l) {
            if (l.level == LogLevel::Error) line = l.text;
        });
        EXPECT_NE(line.find("\"" + File().string() + "\""), std::string::npos) << line;
        EXPECT_NE(line.find("\"" + setAside[0].string() + "\""), std::string::npos) << line;
        // The player is told how much survived, so the number in the message must match what the
        // store holds.
        EXPECT_NE(line.find("kept " + std::to_string(kept) + " keys and lost "), std::string::npos) << line;

        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("Points"), 30);
        // What was carried over was saved into the new file.
        EXPECT_EQ(store->Entries().size(), kept + (keptPoints ? 0 : 1));
        // The second open adds no error, so the replacement is accepted as an ordinary store.
        EXPECT_EQ(log_.CountErrors(logStart), 1u);
    }
}

TEST_F(PreferencesStoreFile, SettingAsideNeverOverwritesAnEarlierFile) {
    fs::create_directories(dir_);
    for (const char* bytes : {"first damaged file", "second damaged file", "third damaged file"}) {
        WriteAll(File(), std::string(bytes) + std::string(4096, '!'));
        // The temporary store is destroyed at the end of this statement, which frees the directory
        // for the next round. The three rounds follow each other at once, so names built from a
        // coarse time alone would collide.
        ASSERT_TRUE(Open());
    }
    std::vector<std::string> kept;
    for (const fs::path& path : SetAsideFiles()) {
        const std::string bytes = ReadAll(path);
        // Cuts off the padding of exclamation marks, leaving the text that tells the three files
        // apart.
        kept.push_back(bytes.substr(0, bytes.find('!')));
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damaged file", "second damaged file", "third damaged file"}));
}

// The player went back to an older game: its file is kept for the newer one.
TEST_F(PreferencesStoreFile, NewerFormatOpensReadOnlyAndIsNeverSetAside) {
    fs::create_directories(dir_);
    WriteRealStore(dir_);
    Sql(File(), "PRAGMA user_version = 3;");
    const std::string before = ReadAll(File());

    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_EQ(store->Entries().size(), kWrittenKeys);
    EXPECT_EQ(store->GetInt("Points"), 1);
    EXPECT_NE(store->SaveFailure().find("newer version"), std::string::npos) << store->SaveFailure();
    // Opening a newer file already counts as a failed save, before anything has been set, so the
    // player can be warned at the start.
    EXPECT_EQ(store->SaveFailureCount(), 1);
    store->SetInt("Points", 99);
    EXPECT_FALSE(store->Flush());
    // Neither Flush nor Close may claim success while the change to Points cannot be saved. The
    // byte comparison below then shows that the attempts left the file alone.
    EXPECT_FALSE(store->Close());
    store.reset();

    EXPECT_TRUE(SetAsideFiles().empty());
    EXPECT_EQ(ReadAll(File()), before);
}

// An empty file holds nothing to rescue, so it is treated as a new store, but the log must mention
// it because the player's earlier settings may have been in it.
TEST_F(PreferencesStoreFile, EmptyFileStartsWithDefaultsAndSaysSo) {
    fs::create_directories(dir_);
    WriteAll(File(), "");
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Entries().empty());
    bool said = false;
    log_.ForEach(0, [&](const LogLine& l) {
        said = said || l.text.find("\"" + File().string() + "\" was empty") != std::string::npos;
    });
    EXPECT_TRUE(said);
    store->SetInt("Points", 5);
    // Close must release the directory by itself: in the next line Open() runs while the old store
    // object still exists, and the assignment destroys it only afterwards.
    ASSERT_TRUE(store->Close());
    store = Open();
    EXPECT_EQ(store->GetInt("Points"), 5);
}

// Leaves other.db with a hot journal, as a process killed in the middle of a big
// transaction does.
void MakeHotJournal(const fs::path& other) {
    // With a cache of one page, the update of some 200 KB has to spill changed pages into the
    // database before any commit, and SQLite writes the journal first. The child exits without
    // COMMIT or close, so the journal stays behind, needing rollback.
    ASSERT_EQ(RunInChild([&other] {
                  sqlite3* db = nullptr;
                  sqlite3_open(other.c_str(), &db);
                  sqlite3_exec(
                      db,
                      "PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; CREATE TABLE t (x);"
                      "INSERT INTO t WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                      " SELECT zeroblob(1000) FROM n;",
                      nullptr, nullptr, nullptr);
                  sqlite3_exec(db, "BEGIN; UPDATE t SET x = randomblob(1000);", nullptr, nullptr, nullptr);
              }),
              0);
    ASSERT_TRUE(fs::exists(other.string() + "-journal"));
}

TEST_F(PreferencesStoreFile, JournalOfAnotherDatabaseIsNotPlayedIntoTheStore) {
    fs::create_directories(dir_);
    WriteRealStore(dir_);
    MakeHotJournal(dir_ / "other.db");
    // Under this name SQLite takes the journal for the store's own and would roll the other
    // database's pages into it on opening.
    fs::copy_file(dir_ / "other.db-journal", File().string() + "-journal");

    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Entries().size(), kWrittenKeys);
    EXPECT_TRUE(SetAsideFiles().empty());
    EXPECT_FALSE(fs::exists(File().string() + "-journal"));
    EXPECT_NE(LastError(log_, 0).find("stray journal"), std::string::npos);
    // The journal must be moved away, not deleted. The prefix matches only the renamed file, not
    // the journal still lying beside other.db.
    std::size_t stray = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        if (entry.path().filename().string().rfind("prefs.sqlite3-journal.stray-", 0) == 0) ++stray;
    }
    EXPECT_EQ(stray, 1u);
}

TEST_F(PreferencesStoreFile, OversizedValuesAreRefusedAtSet) {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetString("PlayerName", "Ace");
    // The limit is inclusive: exactly kMaxStringBytes is accepted without an error, and one byte
    // more is refused below.
    store->SetString("Largest", std::string(PreferencesStore::kMaxStringBytes, 'y'));
    EXPECT_EQ(log_.CountErrors(), 0u);

    store->SetString("PlayerName", std::string(PreferencesStore::kMaxStringBytes + 1, 'z'));
    store->SetInt(std::string(PreferencesStore::kMaxKeyBytes + 1, 'k'), 1);
    EXPECT_EQ(log_.CountErrors(), 2u);
    EXPECT_NE(LastError(log_, 0).find("refused"), std::string::npos);
    // A refused set leaves the earlier value in place and adds no key, so the store still holds
    // just PlayerName and Largest.
    EXPECT_EQ(store->GetString("PlayerName"), "Ace");
    EXPECT_EQ(store->Entries().size(), 2u);
    ASSERT_TRUE(store->Close());

    store = Open();
    EXPECT_EQ(store->GetString("Largest").size(), PreferencesStore::kMaxStringBytes);
}

// Caps the size of any file this process writes, as a full disk does.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is set, because SIGXFSZ ends the process by default;
    // ignored, the write fails with an error the store can handle. Only the soft limit is lowered,
    // so the destructor can raise it again without privileges. Both settings apply to the whole
    // process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the signal gets its default action back, so no write in
        // between can end the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit saved_{};
};

TEST_F(PreferencesStoreFile, FailedSaveIsReportedOnceKeptPendingAndRetried) {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("Points", 10);
    ASSERT_TRUE(store->Flush());
    const std::size_t logStart = log_.Size();
    {
        const FileSizeLimit full(256 * 1024);
        // 512 KB cannot fit under the 256 KB limit, so the save fails as a whole, taking the small
        // change to Points with it.
        store->SetString("Big", std::string(512 * 1024, 'b'));
        store->SetInt("Points", 20);
        EXPECT_FALSE(store->Flush());
        // The same failure again is neither logged nor counted a second time, so automatic retries
        // do not flood the log.
        EXPECT_FALSE(store->Flush());
        EXPECT_EQ(log_.CountErrors(logStart), 1u);
        EXPECT_EQ(store->SaveFailureCount(), 1);
        EXPECT_FALSE(store->SaveFailure().empty());
        EXPECT_NE(LastError(log_, logStart).find(store->SaveFailure()), std::string::npos);
        EXPECT_EQ(store->GetInt("Points"), 20);
    }
    // The limit ended with the block above. No value is set again, so this succeeds in saving Big
    // only if the failed flushes kept their changes pending.
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(store->SaveFailure().empty());
    store.reset();
    store = Open();
    EXPECT_EQ(store->GetInt("Points"), 20);
    EXPECT_EQ(store->GetString("Big").size(), 512u * 1024u);
}

// The data directory belongs to another user and the file may only be read: the
// game plays on what it reads and says the file is read-only.
TEST_F(PreferencesStoreFile, ReadOnlyFileOpensReadOnlyAndSaysSo) {
    // Changing owners and switching users both need root, and root itself ignores the permission
    // bits, so the check has to run in a child that has given root up.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to drop to another user";
    fs::create_directories(dir_);
    WriteRealStore(dir_);
    const uid_t nobody = 65534;
    for (const auto& entry : fs::directory_iterator(dir_)) ASSERT_EQ(chown(entry.path().c_str(), nobody, nobody), 0);
    ASSERT_EQ(chown(dir_.c_str(), nobody, nobody), 0);
    fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const int status = RunInChild([this, nobody] {
        // The group is changed first, because after setuid the process no longer has the right to
        // do it. The exit codes from 10 to 14 tell which step failed.
        if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(10);
        auto opened = PreferencesStore::Open(dir_, log_);
        if (!opened) {
            std::fprintf(stderr, "%s\n", opened.error.c_str());
            _exit(11);
        }
        PreferencesStore& store = *opened.store;
        if (!store.IsReadOnly() || store.GetInt("Points") != 1) _exit(12);
        if (store.SaveFailure() != "the file \"" + File().string() + "\" is read-only") _exit(13);
        store.SetInt("Points", 2);
        if (store.Flush()) _exit(14);
        _exit(0);
    });
    EXPECT_EQ(status, 0);
}

// Starting over keeps what was there as a dated copy that opens as a store, deletes
// only what is not kept, and is on disk at once.
TEST_F(PreferencesStoreFile, StartingOverKeepsADatedCopyAndTheChosenKeys) {
    std::string copy;
    {
        auto store = Open();
        store->SetInt("Points", 900);
        store->SetString("PlayerName", "Ace");
        store->SetFloat("MusicVolume", 0.25f);
        // The predicate returns true for the keys to keep. Nothing has been flushed up to here,
        // yet the copy is expected to hold 900 points, so pending changes must reach the file
        // before it is copied.
        ASSERT_TRUE(store->StartOverKeeping([](std::string_view key) { return key == "MusicVolume"; }, copy));
        EXPECT_FALSE(store->HasKey("Points"));
        EXPECT_FLOAT_EQ(store->GetFloat("MusicVolume"), 0.25f);
    }
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(fs::path(copy).parent_path(), dir_);
    EXPECT_EQ(fs::path(copy).filename().string().rfind("prefs.sqlite3.reset-", 0), 0u) << copy;
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("Points"));
        EXPECT_FALSE(store->HasKey("PlayerName"));
        EXPECT_FLOAT_EQ(store->GetFloat("MusicVolume"), 0.25f);
    }
    // The copy is a whole store of its own: put it in a directory and open it.
    const fs::path other = dir_ / "restored";
    fs::create_directories(other);
    // The store looks for a fixed file name inside the directory it is given, so the dated copy is
    // renamed in a directory of its own.
    fs::copy_file(copy, other / PreferencesStore::kFileName);
    auto opened = PreferencesStore::Open(other, log_);
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.store->GetInt("Points"), 900);
    EXPECT_EQ(opened.store->GetString("PlayerName"), "Ace");
}

TEST(PreferencesStoreMemory, StartingOverWithNoFileCopiesNothing) {
    Log log;
    PreferencesStore store(log);
    store.SetInt("Points", 5);
    store.SetInt("Keep", 1);
    // Starts with leftover text to show that the call clears the path when there is no file to
    // copy.
    std::string copy = "stale";
    ASSERT_TRUE(store.StartOverKeeping([](std::string_view key) { return key == "Keep"; }, copy));
    EXPECT_TRUE(copy.empty());
    EXPECT_FALSE(store.HasKey("Points"));
    EXPECT_EQ(store.GetInt("Keep"), 1);
}

// The browser copies its files to the page's storage after each save: exactly the
// flushes that committed something, including the clock's own, and no failed one.
TEST_F(PreferencesStoreFile, SavedHookFollowsEveryCommittedFlushOnly) {
    auto store = Open();
    ASSERT_TRUE(store);
    int saved = 0;
    store->SetOnSaved([&saved] { ++saved; });
    // A flush with nothing pending succeeds without committing, so the hook stays silent.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(saved, 0) << "nothing to write";
    store->SetInt("Points", 10);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(saved, 1) << "nothing changed since";
    {
        const FileSizeLimit full(256 * 1024);
        store->SetString("Big", std::string(512 * 1024, 'b'));
        EXPECT_FALSE(store->Flush());
        EXPECT_EQ(saved, 1) << "a refused save copies nothing";
    }
    // The store has not been ticked before, so this tick only starts the wait. The next one is
    // past the limit and saves what the refused flush left pending.
    store->Tick(0.0);
    store->Tick(PreferencesStore::kAutoFlushSeconds + 0.1);
    EXPECT_EQ(saved, 2) << "the pending change saved by the clock";

    // The copy refused afterwards is a failed save for the player until a save works.
    const int failures = store->SaveFailureCount();
    store->ReportCopyFailure("QuotaExceededError");
    EXPECT_EQ(store->SaveFailureCount(), failures + 1);
    EXPECT_NE(store->SaveFailure().find("QuotaExceededError"), std::string::npos);
    // Gives the flush something to commit, since only a save that works clears the reported
    // failure.
    store->SetInt("Points", 11);
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(store->SaveFailure().empty());
}

}  // namespace
}  // namespace sky
