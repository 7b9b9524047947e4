// The real binary's log file, crash report and --print-prefs, as a player reporting
// a bug meets them: each run in a folder of its own (data and state).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/SessionLog.h"
#include "engine/base/FileRotation.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file shows up in the
// callers' content checks.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The code stays -1 unless the command exited normally, which keeps it apart from the exit codes
// the tests expect.
struct Outcome {
    int code = -1;
    std::string err;
};

// Gives each test an empty folder and runs the binary as a child process through the shell. The
// state folder is passed in the environment, which the child inherits, and the data folder as an
// argument, so a run does not touch the player's own files.
class DiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        root_ = fs::temp_directory_path() / ("sky-diag-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process id would bring old logs and
        // reports into this test.
        fs::remove_all(root_);
        fs::create_directories(root_);
        ::setenv("XDG_STATE_HOME", (root_ / "state").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path state() const { return root_ / "state" / "skyborne"; }
    fs::path Script(const std::string& text) const {
        const fs::path file = root_ / "flow.sky";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a game opens it. A second call overwrites the same file, and a path from an earlier call
        // then leads to the new text.
        std::ofstream(file) << text;
        return file;
    }
    // The game with these arguments (and --data-dir); its exit code and stderr.
    Outcome Game(const std::string& args) const {
        const fs::path err = root_ / "stderr.txt";
        const std::string command = std::string(SKY_BINARY) + " --data-dir=" + (root_ / "data").string() + " " + args +
                                    " >/dev/null 2>" + err.string();
        const int status = std::system(command.c_str());
        // Standard output is thrown away; the messages under test are read back from the
        // redirected stderr.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(err)};
    }
    fs::path root_;
};

TEST_F(DiagnosticsTest, EachSessionWritesALogAndTheLastFiveAreKept) {
    const fs::path script = Script("set pref int LogMark 1\nload MainMenu\nframes 2\n");
    // Six sessions are one more than is kept: the current log and .1 to .4 make five, so the first
    // session's log must be gone and .5 must not appear.
    for (int run = 0; run < 6; ++run) ASSERT_EQ(Game("--headless --script " + script.string()).code, 0);
    const std::string log = Read(state() / "skyborne.log");
    // rfind with position 0 can match only at the very start, which makes it a test for a prefix.
    EXPECT_EQ(log.rfind("[info]  Skyborne ", 0), 0u) << log.substr(0, 200);
    EXPECT_NE(log.find("Data: " + (root_ / "data").string()), std::string::npos);
    EXPECT_NE(log.find("Exit: 0"), std::string::npos);
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(fs::exists(state() / ("skyborne.log." + std::to_string(n)))) << n;
    EXPECT_FALSE(fs::exists(state() / "skyborne.log.5"));
}

// For each kind of crash, one run crashes and a second one starts normally. The first must leave a
// report and a last-crash file holding its path; the second must tell the player and remove that
// file.
TEST_F(DiagnosticsTest, ACrashLeavesAReportAndTheNextStartSaysWhereItIs) {
    struct Case {
        const char* how;
        std::string args;
        std::string what;     // in the report
        std::string command;  // the last automation command
    };
    // The wait is on the script's second line, hence the ":2: wait 30" expected in the report.
    const fs::path script = Script("load MainMenu\nwait 30\n");
    const Case cases[] = {
        {"segv", "--headless --crash-test=segv --script " + script.string(), "what: SIGSEGV",
         "last automation command: " + script.string() + ":2: wait 30"},
        {"exception", "--headless --crash-test=exception", "what: an uncaught exception: a test asked for a crash",
         "last automation command: (none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Clears what the previous case left, so the report found below belongs to this crash.
        fs::remove_all(state());
        const Outcome crashed = Game(c.args);
        // Both kinds must end with exit code 4, so even the segmentation fault has to pass through
        // the game's own crash handling.
        EXPECT_EQ(crashed.code, 4) << crashed.err;
        const std::string pending = Read(state() / "last-crash");
        ASSERT_FALSE(pending.empty()) << crashed.err;
        EXPECT_NE(crashed.err.find("a report for a bug report is in " + pending), std::string::npos) << crashed.err;
        const std::string report = Read(pending);
        EXPECT_EQ(report.rfind("Skyborne ", 0), 0u);
        EXPECT_NE(report.find(c.what), std::string::npos) << report;
        EXPECT_NE(report.find(c.command), std::string::npos) << report;
        EXPECT_NE(report.find("scene: "), std::string::npos);
        // The stack names the game's own functions, and the log's last lines follow it.
        EXPECT_NE(report.find("CrashForTest"), std::string::npos) << report;
        EXPECT_NE(report.find("main"), std::string::npos);
        EXPECT_NE(report.find("the last log lines:\n[info]  Skyborne "), std::string::npos) << report;

        // The script itself checks that the notice is on screen, and a failed expectation would
        // show in the exit code. The report is read again after this run, now for the qualified
        // sky::crash::CrashForTest( where the first reading accepted the bare name, which a
        // mangled symbol contains too.
        const Outcome next =
            Game("--headless --script " + Script("frames 3\nexpect active SaveFailureNotice/NoticePanel\n").string());
        EXPECT_EQ(next.code, 0) << next.err;
        EXPECT_NE(next.err.find("The last session crashed. Its report, for a bug report, is " + pending),
                  std::string::npos)
            << next.err;
        EXPECT_FALSE(fs::exists(state() / "last-crash"));  // told once
        // By then the report names the functions as written.
        EXPECT_NE(Read(pending).find("sky::crash::CrashForTest("), std::string::npos) << Read(pending);
    }
}

// --print-prefs reads the store while a game holds it, and changes nothing.
TEST_F(DiagnosticsTest, PrintPrefsReadsBesideARunningGame) {
    // The long last wait keeps the game running and holding its store while the other process
    // reads it.
    const fs::path script = Script("set pref int PrintMark 7\nset pref string Name \"Ace\"\nwait 10\nwait 3600\n");
    const pid_t game = fork();
    if (game == 0) {
        const std::string data = "--data-dir=" + (root_ / "data").string();
        // The argument list of execl ends at a null pointer, and the cast gives it pointer type in
        // a variadic call.
        execl(SKY_BINARY, SKY_BINARY, "--headless", data.c_str(), "--script", script.c_str(),
              static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit leaves the child at once, without running the exit
        // handlers it copied from the test process.
        _exit(127);
    }
    Outcome printed;
    // At most 200 tries with 100 ms before each, so at least 20 seconds pass before giving up; the
    // checks below then fail with the last output.
    for (int attempt = 0; attempt < 200; ++attempt) {  // until the game's first flush
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const fs::path out = root_ / "prefs.txt";
        const std::string command = std::string(SKY_BINARY) + " --print-prefs --data-dir=" + (root_ / "data").string() +
                                    " >" + out.string() + " 2>&1";
        const int status = std::system(command.c_str());
        // Both output streams went to one file, so err holds the printed preferences as well as
        // any message.
        printed = {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out)};
        if (printed.err.find("PrintMark = int 7") != std::string::npos) break;
    }
    kill(game, SIGTERM);
    int status = 0;
    // Waits for the game to be gone before TearDown deletes the folder it works in, and leaves no
    // zombie behind.
    waitpid(game, &status, 0);
    EXPECT_EQ(printed.code, 0) << printed.err;
    EXPECT_NE(printed.err.find("PrintMark = int 7\n"), std::string::npos) << printed.err;
    EXPECT_NE(printed.err.find("Name = string \"Ace\"\n"), std::string::npos) << printed.err;
    // With no store there is nothing to print, and that is said in one line.
    const Outcome none = Game("--print-prefs --data-dir=" + (root_ / "nothing").string());
    // A missing store is told apart from a successful print by exit code 3.
    EXPECT_EQ(none.code, 3);
    EXPECT_NE(none.err.find("no saved progress in"), std::string::npos) << none.err;
}

// A session that floods the log stops at the cap with a line saying so; one huge line
// is cut rather than filling the file.
TEST(SessionLog, ALongSessionStopsAtTheCapAndSaysSo) {
    const fs::path dir = fs::temp_directory_path() / ("sky-session-log-" + std::to_string(getpid()));
    fs::remove_all(dir);
    std::string error;
    {
        // The log lives in this inner block, so it is destroyed before the file is read below.
        auto log = SessionLog::Open(dir, error);
        ASSERT_TRUE(log) << error;
        // One line of 1 MiB; the search for 2001 x in a row below proves that at most 2000 of them
        // were kept together.
        log->Write({LogLevel::Error, std::string(1 << 20, 'x')});
        const std::string line(1000, 'y');
        // Enough lines of 1000 characters to pass the cap by about ten, whatever its value.
        for (std::uintmax_t i = 0; i < SessionLog::kCapBytes / 1000 + 10; ++i) log->Write({LogLevel::Info, line});
    }
    const std::string text = Read(dir / SessionLog::kFileName);
    EXPECT_EQ(text.find(std::string(2001, 'x')), std::string::npos);
    // The allowance of 2000 leaves room for the closing notice, and for a line that crosses the
    // cap.
    EXPECT_LE(text.size(), SessionLog::kCapBytes + 2000);
    EXPECT_NE(text.find("Log: this session's log stops here"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 1), "\n");
    fs::remove_all(dir);
}

// Seven rounds each write 100 bytes of one letter, a to g, which just reaches the cap of 100 and
// so must rotate. With five files in all, counting the live one, .1 to .4 end up holding g, f, e
// and d, while a, b and c are dropped.
TEST(FileRotation, KeepsTheNewestFilesUnderTheirNumbers) {
    const fs::path dir = fs::temp_directory_path() / ("sky-rotate-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "analytics.jsonl";
    for (int n = 0; n < 7; ++n) {
        // Rotation moves the full file away, so appending starts a new one each round; otherwise
        // the letters would mix.
        std::ofstream(file, std::ios::app) << std::string(100, 'a' + n);
        EXPECT_TRUE(RotateWhenFull(file, 100, 5));
    }
    // The last round rotated as well, and the live file does not come back until something is
    // written.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(Read(dir / "analytics.jsonl.1"), std::string(100, 'g'));  // the newest
    EXPECT_EQ(Read(dir / "analytics.jsonl.4"), std::string(100, 'd'));
    EXPECT_FALSE(fs::exists(dir / "analytics.jsonl.5"));
    std::ofstream(file) << "small";
    EXPECT_FALSE(RotateWhenFull(file, 100, 5));  // under the cap: left alone
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sky
