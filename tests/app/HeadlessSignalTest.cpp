// The real binary, headless, stopped with SIGTERM as a service manager or a
// terminal closing would: it must stop within a frame or so and save first.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "support/ChildProcess.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

using test::Child;
using test::ReadUntil;
using test::WaitForExit;

TEST(HeadlessSignal, SigtermStopsTheGameAndSavesWhatWasPending) {
    struct Case {
        const char* name;
        std::string script;  // empty: the plain game loop
        std::string marker;  // in the output once the game is running
        int code;            // a script cut short says so; the plain game ends as on a quit
    };
    const Case cases[] = {
        // The failed expectation is only there to write a line once the value is set.
        {"script", "set pref int SignalMark 7\nexpect pref int SignalMark 8\nwait 3600\n", "SignalMark", 5},
        {"plain", "", "running headless", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = fs::temp_directory_path() / ("sky-sigterm-" + std::to_string(getpid()) + c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        std::vector<std::string> args = {SKY_BINARY, "--headless", "--data-dir", (dir / "data").string()};
        if (!c.script.empty()) {
            std::ofstream(dir / "flow.sky") << c.script;
            args.push_back("--script");
            args.push_back((dir / "flow.sky").string());
        }
        const Child child = test::StartChild(args);
        ASSERT_GT(child.pid, 0);
        const std::string before = ReadUntil(child, c.marker);
        ASSERT_NE(before.find(c.marker), std::string::npos) << before;
        kill(child.pid, SIGTERM);
        const int status = WaitForExit(child.pid);
        const std::string after = ReadUntil(child, "\x01");  // the rest, to its end
        close(child.output);
        ASSERT_NE(status, -1) << "still running after SIGTERM";
        ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal instead of stopping";
        EXPECT_EQ(WEXITSTATUS(status), c.code);
        EXPECT_NE(after.find("stopped by SIGTERM"), std::string::npos) << after;
        Log log;
        auto store = PreferencesStore::Open(dir / "data", log);
        ASSERT_TRUE(store) << store.error;  // and the lock was released
        if (!c.script.empty()) {
            EXPECT_EQ(store.store->GetInt("SignalMark"), 7);
        }
        store.store.reset();
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace sky
