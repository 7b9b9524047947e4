// Every payment arrives with what it buys. The real binary pays (a spin, a talent
// draw, a skin, a power, a plane), then the scene is left, the game quits, or the
// process is killed with SIGKILL while the wheel turns or the highlights flash; the
// game starts once more on the same data directory and the store must hold the
// payment together with its prize, or neither.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "support/ChildProcess.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

using test::Child;
using test::ReadUntil;
using test::WaitForExit;

enum class End { Leave, Quit, Kill };

// Each way a payment's scene can end, as the last lines of the first run.
std::string Ending(End end) {
    switch (end) {
        case End::Leave:
            return "load LevelSelection\nframes 3\n";
        case End::Quit:
            return "call MainMenu.ExitGame\n";
        case End::Kill: {
            // Each failed expectation prints a marker line. The test reads only the first
            // and kills the game while it waits, blocked, to write the rest into a full
            // pipe: no frame runs between the payment and the kill, so the prize is
            // surely still on its way.
            std::string lines = "set pref int PayMark 7\n";
            for (int n = 0; n < 4000; ++n) lines += "expect pref int PayMark 8\n";
            return lines + "wait 3600\n";
        }
    }
    return {};
}

const char* Name(End end) { return end == End::Leave ? "leave" : end == End::Quit ? "quit" : "SIGKILL"; }

constexpr const char* kFarFuture = "946708560000000000";  // the last free spin, in year 3000
const std::set<int> kWheelPrizes = {50, 75, 100, 150, 250, 300, 500, 1000};

int TalentLevels(const PreferencesStore& s) {
    int sum = 0;
    for (int n = 0; n < 6; ++n) sum += s.GetInt("TalentLevelNumber" + std::to_string(n));
    return sum;
}

struct Purchase {
    const char* name;
    std::string pay;  // from a fresh store to the payment made (and the prize still on its way)
    std::function<void(const PreferencesStore&, End)> check;
};

const Purchase kPurchases[] = {
    {"paid spin",
     std::string("set pref int FirstTimeKey 1\nset pref int Points 1000\nset pref int IsFirstTimePlaying 1\n") +
         "set pref string LastFreeTurnTimeTicks \"" + kFarFuture +
         "\"\nload MainMenu\nframes 2\ntap \"FORTUNE WHEEL\"\nframes 2\ntap \"SPIN: 300 HOURS\"\n"
         "expect pref int Points 700\nexpect FortuneWheelManager.isStarted true\nwait 1\n",
     [](const PreferencesStore& s, End) {
         EXPECT_EQ(kWheelPrizes.count(s.GetInt("Points") - 700), 1u) << "Points " << s.GetInt("Points");
         EXPECT_FALSE(s.HasKey("WheelPrizeDue"));
     }},
    {"free spin",
     "set pref int FirstTimeKey 1\nload MainMenu\nframes 2\ntap \"FORTUNE WHEEL\"\nframes 2\ntap \"FREE SPIN\"\n"
     "expect FortuneWheelManager.isStarted true\nwait 1\n",
     [](const PreferencesStore& s, End) {
         EXPECT_EQ(kWheelPrizes.count(s.GetInt("Points")), 1u) << "Points " << s.GetInt("Points");
         EXPECT_EQ(s.GetInt("IsFirstTimePlaying"), 1);
         EXPECT_FALSE(s.HasKey("WheelPrizeDue"));
     }},
    {"talent draw",
     "set pref int FirstTimeKey 1\nset pref int CurrentLevel 1\nset pref int Points 450\nload MainMenu\nframes 2\n"
     "tap \"TALENTS\"\nframes 2\ntap \"UPGRADE\"\nexpect pref int Points 250\nexpect TalentController.drawing "
     "true\nwait 1\n",
     [](const PreferencesStore& s, End end) {
         EXPECT_FALSE(s.HasKey("TalentDrawPaid"));
         if (end == End::Kill) {
             // Cut short by a crash: refunded at the next start.
             EXPECT_EQ(s.GetInt("Points"), 450);
             EXPECT_EQ(s.GetInt("PriceIndex"), 0);
             EXPECT_EQ(TalentLevels(s), 0);
         } else {
             // Left or quit: the level is given at once, with its combat value.
             EXPECT_EQ(s.GetInt("Points"), 250);
             EXPECT_EQ(s.GetInt("PriceIndex"), 1);
             EXPECT_EQ(TalentLevels(s), 1);
             EXPECT_GT(s.GetInt("CombatVal"), 0);
         }
     }},
    {"skin",
     "set pref int FirstTimeKey 1\nset pref int Points 800\nload MainMenu\nframes 2\ntap \"WEAPONS\"\nframes 1\n"
     "tap \">\"\ntap \"SKINS\"\nframes 1\ntap \"Desert Camo\"\ntap \"BUY SKIN\"\nexpect pref int Points 0\n",
     [](const PreferencesStore& s, End) {
         EXPECT_EQ(s.GetInt("Points"), 0);
         EXPECT_EQ(s.GetInt("Gun1Skin1"), 1);
     }},
    {"power",
     "set pref int FirstTimeKey 1\nset pref int Points 200\nload MainMenu\nframes 2\ntap \"WEAPONS\"\nframes 1\n"
     "tap \"BUY DAMAGE\"\nexpect pref int Points 0\n",
     [](const PreferencesStore& s, End) {
         EXPECT_EQ(s.GetInt("Points"), 0);
         EXPECT_EQ(s.GetInt("Gun0Damage"), 1);
     }},
    {"plane",
     "set pref int FirstTimeKey 1\nset pref int Points 500\nload MainMenu\nframes 2\n"
     "press MainMenu.ShowPlaneSelectionScreen\nwait 0.6\npress MainMenu.RightSwipe\npress MainMenu.BuyPlane\n"
     "expect pref int Points 0\n",
     [](const PreferencesStore& s, End) {
         EXPECT_EQ(s.GetInt("Points"), 0);
         EXPECT_EQ(s.GetInt("Plane1"), 1);
     }},
};

TEST(PaymentsAtomic, EveryPaymentArrivesWithWhatItBuysAfterARestart) {
    const fs::path root = fs::temp_directory_path() / ("sky-payments-" + std::to_string(getpid()));
    for (const Purchase& p : kPurchases) {
        for (End end : {End::Leave, End::Quit, End::Kill}) {
            SCOPED_TRACE(std::string(p.name) + ", " + Name(end));
            const fs::path dir = root / (std::string(p.name) + "-" + Name(end));
            fs::remove_all(dir);
            fs::create_directories(dir);
            std::ofstream(dir / "pay.sky") << p.pay << Ending(end);
            const std::vector<std::string> args = {SKY_BINARY,   "--headless",
                                                   "--fps",      "1000",
                                                   "--data-dir", (dir / "data").string(),
                                                   "--script",   (dir / "pay.sky").string()};
            const Child child = test::StartChild(args, true);
            ASSERT_GT(child.pid, 0);
            if (end == End::Kill) {
                const std::string before = ReadUntil(child, "PayMark");
                ASSERT_NE(before.find("PayMark"), std::string::npos) << before;
                kill(child.pid, SIGKILL);
            }
            const int status = WaitForExit(child.pid);
            const std::string output = ReadUntil(child, "");
            close(child.output);
            ASSERT_NE(status, -1) << "the first run did not end";
            if (end == End::Kill) {
                ASSERT_TRUE(WIFSIGNALED(status)) << output;
            } else {
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
            }
            // The next start, then the store as it lies on disk.
            const Child again = test::StartChild(
                {SKY_BINARY, "--headless", "--data-dir", (dir / "data").string(), "--script", "/dev/null"});
            ASSERT_GT(again.pid, 0);
            const int againStatus = WaitForExit(again.pid);
            const std::string againOutput = ReadUntil(again, "");
            close(again.output);
            ASSERT_TRUE(WIFEXITED(againStatus) && WEXITSTATUS(againStatus) == 0) << againOutput;
            Log log;
            auto store = PreferencesStore::Open(dir / "data", log);
            ASSERT_TRUE(store) << store.error;
            p.check(*store.store, end);
        }
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace sky
