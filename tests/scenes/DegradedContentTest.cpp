/*
 * Damages one content file at a time in a scratch copy and checks how far the harm spreads. A bad
 * level file costs only its own mode, whether seen from the catalogue, the mode menu or the play
 * scene, while bad aircraft or menus are reported by RequiredContentProblems. The scratch copy and
 * its damage must come before anything loads content, because loaders find the copy through an
 * environment variable. The destructor clears that variable and deletes the folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "content/PlaySceneWorld.h"
#include "engine/ui/Button.h"
#include "scenes/content/ContentFile.h"
#include "scenes/content/RequiredContent.h"
#include "scenes/levels/LevelContent.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped content in a temporary folder that the game reads instead
// (through SKY_CONTENT_DIR) while the object lives.
class ScratchContent {
public:
    // The process id keeps test programs running side by side apart. Two objects in one process
    // would share the folder, so only one may live at a time.
    ScratchContent() : dir_(fs::temp_directory_path() / ("sky-degraded-" + std::to_string(::getpid()))) {
        // Removes what an earlier run with the same id may have left if it ended before its
        // destructor.
        fs::remove_all(dir_);
        // The copy is made before the variable is set, while ContentRoot() still leads to the
        // shipped files and not to the folder being filled.
        fs::copy(content::ContentRoot(), dir_, fs::copy_options::recursive);
        ::setenv("SKY_CONTENT_DIR", dir_.c_str(), 1);
    }
    ~ScratchContent() {
        ::unsetenv("SKY_CONTENT_DIR");
        fs::remove_all(dir_);
    }
    const fs::path& dir() const { return dir_; }
    // Binary mode keeps the bytes as they are, so a test can edit the text and write it back
    // otherwise unchanged. A file that cannot be opened reads as empty text.
    std::string Read(const std::string& file) const {
        std::ifstream in(dir_ / file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the next load.
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(dir_ / file, std::ios::binary | std::ios::trunc) << text;
    }

private:
    fs::path dir_;
};

// Changes the first match only. Without a match the text comes back whole, and a row relying on
// the edit then fails because its mode is still playable.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// One broken file takes away its own mode and nothing else.
TEST(DegradedContentTest, ABrokenLevelFileLeavesOutOnlyItsMode) {
    struct Case {
        const char* why;
        const char* file;
        // Most rows need the text to stay close to valid. Replacing "time": with "time": 1e309,
        // "x": moves the old value to a new key, so the number is the only thing wrong.
        std::function<std::string(const std::string&)> breakIt;  // from the shipped text
        int mode;
        const char* reported;  // part of the message
    };
    // clang-format off
    const Case cases[] = {
        {"cut off halfway",            "career.json",          [](const std::string& t) { return t.substr(0, t.size() / 2); }, 2, "career.json:"},
        {"a number no double holds",   "space.json",           [](const std::string& t) { return Replaced(t, "\"time\":", "\"time\": 1e309, \"x\":"); }, 5, "number out of range: 1e309"},
        {"nested 40,000 deep",         "thunderstorm.json",    [](const std::string&) { return std::string(40000, '['); }, 3, "nested deeper than 32 levels"},
        {"the wrong mode number",      "openworld.json",       [](const std::string& t) { return Replaced(t, "\"mode\": 4", "\"mode\": 1"); }, 4, "openworld.json:2: mode: expected 4"},
        {"no levels at all",           "freeflight.json",      [](const std::string&) { return std::string("{\"mode\": 1, \"container\": \"Levels\", \"levels\": []}"); }, 1, ""},
        {"an empty file",              "privateaircraft.json", [](const std::string&) { return std::string(); }, 6, "privateaircraft.json:1: (top): not valid JSON"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Made anew for each row, so the damage of one case never reaches the next.
        ScratchContent content;
        const std::string file = std::string("levels/") + c.file;
        content.Write(file, c.breakIt(content.Read(file)));
        levels::CatalogueLoad load = levels::LoadLevelCatalogue();
        EXPECT_FALSE(load.catalogue.Playable(c.mode)) << c.why;
        // Modes run from 1 to 6, and the five whose files are untouched must all stay playable.
        for (int other = 1; other <= 6; ++other) {
            if (other == c.mode) continue;
            EXPECT_TRUE(load.catalogue.Playable(other)) << c.why << ": mode " << other;
        }
        EXPECT_NE(load.error.find(c.reported), std::string::npos) << c.why << ": " << load.error.substr(0, 300);
    }
}

TEST(DegradedContentTest, TheModeButtonOfABrokenModeSaysItIsUnavailable) {
    ScratchContent content;
    content.Write("levels/thunderstorm.json", "{\n\"mode\": 3,\n\"levels\": [1e309]}");
    // Created after the file is damaged, so that whatever the world loads comes from the damaged
    // copy.
    test::TestWorld world;
    world.engine.scenes().Register("LevelSelection", 2, BuildLevelSelectionScene);
    // Progress that opens every locked mode button.
    world.prefs().SetInt(keys::kUnLockLevels, 30);
    world.prefs().SetInt(keys::kUnLockLevelsMode3, 30);
    ASSERT_TRUE(world.engine.scenes().LoadScene("LevelSelection"));
    world.RunSeconds(0.5);
    GameObject* storm = world.engine.Find("LevelSelection/modesPanel/Thunderstorm");
    ASSERT_NE(storm, nullptr);
    // The preferences above open the locked buttons, so the broken file is what leaves this one
    // switched off.
    EXPECT_FALSE(storm->GetComponent<Button>()->interactable);
    EXPECT_NE(world.engine.Find("LevelSelection/modesPanel/Thunderstorm/Unavailable"), nullptr);
    for (const char* open : {"Career", "Modes1", "Modes2", "PrivateJet"}) {
        GameObject* button = world.engine.Find(std::string("LevelSelection/modesPanel/") + open);
        ASSERT_NE(button, nullptr) << open;
        EXPECT_TRUE(button->GetComponent<Button>()->interactable) << open;
    }
    // The message carries the full path inside the scratch folder, which also shows that the game
    // read the copy.
    const std::string where = (content.dir() / "levels" / "thunderstorm.json").string();
    EXPECT_TRUE(world.Logged(where + ":3: levels[0]: number out of range: 1e309"));
}

// The play scene of a mode with no levels still builds and runs; it says what is missing.
TEST(DegradedContentTest, TheGameOfABrokenModeRunsWithoutItsLevels) {
    ScratchContent content;
    // A lone brace is not valid JSON, so mode 5 is left without levels.
    content.Write("levels/space.json", "{");
    test::PlaySceneWorld world(5, 0);
    ASSERT_NE(world.gm, nullptr);
    world.RunSeconds(2.0);
    EXPECT_TRUE(world.Logged("GameManager: no level 0 in mode 5"));
    // Still in the play scene after two seconds: the missing level does not send the game
    // elsewhere.
    EXPECT_EQ(world.engine.scenes().activeName(), "GamePlay");
}

// Without its aircraft or its menus the game has nothing to start with.
TEST(DegradedContentTest, BrokenAircraftOrMenusAreReportedBeforeTheStart) {
    struct Case {
        const char* why;
        const char* file;
        // Null means that the file is deleted instead of rewritten.
        const char* text;
        const char* reported;
    };
    // clang-format off
    const Case cases[] = {
        {"no aircraft file",       "aircraft.json",             nullptr,                 "aircraft.json:1: (top): cannot read the file"},
        {"no aircraft in it",      "aircraft.json",             "{\"aircraft\": []}",    "aircraft.json:1: aircraft: needs at least one aircraft"},
        {"a broken showroom",      "menus/showroom.json",       "{\"planes\": [1e999]}", "showroom.json:1: planes[0]: number out of range"},
        {"a broken private one",   "menus/private_showroom.json", "[",                   "private_showroom.json:1: (top): not valid JSON"},
        {"no avatars",             "menus/avatars.json",        "{\"avatars\": []}",     "avatars.json:1: avatars: expected at least one picture"},
    };
    // clang-format on
    {
        // The untouched copy must report nothing, so a problem found below comes from that row's
        // change. The inner block ends this object before the loop makes others in the same
        // folder.
        ScratchContent content;
        EXPECT_EQ(content::RequiredContentProblems(), "");
    }
    for (const Case& c : cases) {
        ScratchContent content;
        if (c.text) {
            content.Write(c.file, c.text);
        } else {
            fs::remove(content.dir() / c.file);
        }
        const std::string problems = content::RequiredContentProblems();
        // Looks for the text anywhere, because the message starts with the path of the scratch
        // folder, which differs from run to run.
        EXPECT_NE(problems.find(c.reported), std::string::npos) << c.why << ": " << problems;
    }
}

}  // namespace
}  // namespace sky
