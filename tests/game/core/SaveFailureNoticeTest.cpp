#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/SaveFailureNotice.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// Each scene brings its own notice, as a scene started on its own would.
void BuildNoticedScene(Engine& engine, const std::string& marker) {
    GameObject& root = ui::MakeCanvas(engine, "SaveFailureNotice");
    auto& notice = root.AddComponent<SaveFailureNotice>();
    GameObject& panel = ui::MakePanel(engine, root, "NoticePanel", Layout::Stretch(), kBlack);
    notice.MessageText = ui::MakeText(engine, panel, "MessageText", Layout::Stretch(), "");
    panel.SetActive(false);
    notice.NoticePanel = panel;
    engine.CreateObject(marker);
}

// Caps the size of any file this process writes, as a full disk does.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write return an error that the store can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without special rights. 256 KiB is half the size of the value FailingSave
        // writes.
        limit.rlim_cur = 256 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        // The limit is lifted before the signal gets its default action back; the other way round,
        // a write in between could end the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit saved_{};
};

class SaveFailureNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("sky-notice-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        auto opened = PreferencesStore::Open(dir_, world.engine.log());
        ASSERT_TRUE(opened) << opened.error;
        world.engine.SetPrefs(std::move(opened.store));
        world.engine.scenes().Register("A", 0, [](Engine& e) { BuildNoticedScene(e, "SceneA"); });
        world.engine.scenes().Register("B", 1, [](Engine& e) { BuildNoticedScene(e, "SceneB"); });
        world.engine.scenes().LoadScene("A");
        world.Frames(1);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A save of a value too big for the "disk".
    bool FailingSave(int n) {
        const FullDisk full;
        world.prefs().SetString("Big", std::string(512 * 1024, static_cast<char>('a' + n)));
        // The result is computed before the local limit is destroyed, so the whole flush runs
        // under it and later saves do not.
        return world.prefs().Flush();
    }
    GameObject* Panel() {
        return SaveFailureNotice::Instance ? SaveFailureNotice::Instance->NoticePanel.Get() : nullptr;
    }
    std::string Message() { return SaveFailureNotice::Instance->MessageText->text; }

    test::TestWorld world;
    fs::path dir_;
};

TEST_F(SaveFailureNoticeTest, AFailedSaveIsToldOnceInEveryScene) {
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->activeSelf());

    ASSERT_FALSE(FailingSave(0));
    // No frame is run between the failure and this load, so the message has to appear while scene
    // B takes over.
    world.engine.scenes().LoadScene("B");
    world.Frames(2);
    ASSERT_NE(world.engine.Find("SceneB"), nullptr);
    EXPECT_EQ(world.engine.FindObjectsOfType<SaveFailureNotice>(true).size(), 1u);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->activeSelf());
    EXPECT_EQ(Message(), "Progress could not be saved: " + world.prefs().SaveFailure());

    // Closed, it stays closed while the same saves keep failing.
    SaveFailureNotice::Instance->CloseNotice();
    ASSERT_FALSE(FailingSave(0));
    world.Frames(1);
    EXPECT_FALSE(Panel()->activeSelf());

    // Saving works again, then fails anew: that is told again.
    ASSERT_TRUE(world.prefs().Flush());
    // Writes the letter b where the value saved just before was all a, so the store has something
    // new to write.
    ASSERT_FALSE(FailingSave(1));
    world.Frames(1);
    EXPECT_TRUE(Panel()->activeSelf());
}

// A full disk that frees up: the next save succeeds and the notice goes by itself.
TEST_F(SaveFailureNoticeTest, TheNoticeGoesOnceASaveSucceedsAgain) {
    ASSERT_FALSE(FailingSave(0));
    world.Frames(1);
    ASSERT_TRUE(Panel()->activeSelf());
    world.prefs().DeleteKey("Big");
    ASSERT_TRUE(world.prefs().Flush());
    world.Frames(1);
    EXPECT_FALSE(Panel()->activeSelf());
}

}  // namespace
}  // namespace sky
