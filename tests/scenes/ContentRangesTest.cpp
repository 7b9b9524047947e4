// Numbers out of what the game can use, in each kind of content file: the file
// is refused with its name, line and field, never played with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

#include "scenes/content/ContentFile.h"
#include "scenes/levels/AircraftBuilder.h"
#include "scenes/levels/LevelContent.h"
#include "scenes/menus/HangarContent.h"
#include "scenes/menus/MenuContent.h"
#include "scenes/menus/RewardPanels.h"
#include "scenes/racing/RacingContent.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string and no error here; the tests' own assertions
// catch it.
std::string ReadShipped(const std::string& file) {
    std::ifstream in(content::ContentRoot() / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped file with the first number of field set to value (the first
// number of it where the field holds a list).
std::string WithNumber(const std::string& text, const std::string& field, const std::string& value) {
    // The first group keeps the name, the colon and an opening bracket if there is one; the number
    // after it is matched outside the group and so dropped. With "prices": [100, 200] and the
    // value 7 the result is "prices": [7, 200]. The field goes into the pattern as it is, so it
    // must hold no characters special to a regex.
    const std::regex number("(\"" + field + "\"\\s*:\\s*\\[?\\s*)-?[0-9][0-9.eE+-]*");
    std::smatch m;
    // Empty means that the field has no number in this text, which the caller asserts against, so
    // a renamed field cannot pass unnoticed.
    if (!std::regex_search(text, m, number)) return {};
    return m.prefix().str() + m[1].str() + value + m.suffix().str();
}

// The error of loading text as file (the shipped file of that kind), empty when it
// loaded; refused says whether nothing of it was kept.
std::string Load(const std::string& file, const std::string& text, bool& refused) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("sky-ranges-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The shipped file's own name is kept because the tests look for it in the error.
    const fs::path path = dir / fs::path(file).filename();
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before a loader opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    std::string error;
    refused = true;
    if (file.starts_with("levels/")) {
        const levels::ModeLoad load = levels::LoadModeFile(path);
        refused = !load.mode;
        error = load.error;
    } else if (file == "aircraft.json") {
        // This parser takes the text itself; the path is passed along as the name to report.
        const levels::AircraftLoad load = levels::ParseAircraft(text, path.string());
        refused = !load.aircraft;
        error = load.error;
    } else if (file == "menus/challenges.json") {
        const auto load = content::LoadChallenges(path);
        refused = load.value.empty();
        error = load.error;
    } else if (file == "menus/weapons.json") {
        error = content::LoadWeapons(path).error;
    } else if (file == "menus/talents.json") {
        error = content::LoadTalents(path).error;
    } else if (file == "menus/rewards.json") {
        error = menus_ui::LoadRewards(path).error;
    } else if (file == "menus/showroom.json") {
        error = content::LoadShowroom(path).error;
    } else if (file == "racing/shop.json") {
        error = content::LoadRacingShop(path).error;
    }
    // The folder goes after each load, so no file is left over for the next call. The error is a
    // string of its own and does not need it.
    fs::remove_all(dir);
    return error;
}

TEST(ContentRanges, ExtremeNumbersAreRefusedWithFileLineAndField) {
    struct Case {
        const char* file;
        const char* field;
        const char* value;
    };
    // clang-format off
    const Case cases[] = {
        {"menus/challenges.json", "number", "-1"},
        {"menus/challenges.json", "number", "-2147483648"},
        {"menus/challenges.json", "number", "2147483647"},
        {"menus/challenges.json", "number", "0"},
        {"menus/challenges.json", "number", "100"},
        {"aircraft.json",         "hull",   "1e20"},
        {"aircraft.json",         "hull",   "0"},
        {"aircraft.json",         "mass",   "1e20"},
        {"aircraft.json",         "scale",  "3e38"},
        {"aircraft.json",         "cameraDistance", "-1"},
        {"aircraft.json",         "moveSpeed", "1e20"},
        {"levels/career.json",    "position", "1e20"},
        {"levels/career.json",    "time",   "1e30"},
        {"levels/career.json",    "points", "2147483647"},
        {"levels/career.json",    "points", "-1"},
        {"levels/openworld.json", "size",   "1e9"},
        {"levels/freeflight.json", "yaw",   "1e9"},
        {"levels/space.json",     "position", "-3e38"},
        {"menus/weapons.json",    "price",  "2147483647"},
        {"menus/weapons.json",    "watchVidMax", "2147483647"},
        {"menus/weapons.json",    "bars",   "5"},
        {"menus/talents.json",    "prices", "2147483647"},
        {"menus/talents.json",    "combat", "2147483647"},
        {"menus/rewards.json",    "coins",  "2147483647"},
        {"menus/rewards.json",    "weight", "-1"},
        {"menus/showroom.json",   "price",  "2147483647"},
        {"racing/shop.json",      "price",  "2147483647"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.field + " = " + c.value);
        const std::string shipped = ReadShipped(c.file);
        bool refused = false;
        // The unchanged file is loaded first, so that an error from the second load can only come
        // from the one number replaced.
        ASSERT_EQ(Load(c.file, shipped, refused), "") << "the shipped file loads";
        const std::string text = WithNumber(shipped, c.field, c.value);
        ASSERT_FALSE(text.empty()) << "the file has no such number";
        const std::string error = Load(c.file, text, refused);
        EXPECT_TRUE(refused);
        // "name.json:LINE: ...field...: ..."
        const std::regex located(std::string(".*") + fs::path(c.file).filename().string() + ":[0-9]+: [^:]*" + c.field +
                                 "[^:]*: .*");
        std::istringstream lines(error);
        bool found = false;
        // An error may run over several lines and the pattern has to match a whole one, so each is
        // tried by itself and one hit is enough.
        for (std::string line; std::getline(lines, line);) found = found || std::regex_match(line, located);
        EXPECT_TRUE(found) << error;
        // Setting SKY_SHOW prints the messages, to read how they are worded; it does not affect
        // the result.
        if (std::getenv("SKY_SHOW")) std::cout << error;
    }
}

// A level file whose level list is empty names itself instead of leaving its mode
// silently unavailable.
TEST(ContentRanges, ALevelFileWithNoLevelsNamesItself) {
    for (const char* file : {"levels/freeflight.json", "levels/career.json", "levels/thunderstorm.json",
                             "levels/openworld.json", "levels/space.json", "levels/privateaircraft.json"}) {
        SCOPED_TRACE(file);
        const std::string shipped = ReadShipped(file);
        const std::regex levels("\"levels\"\\s*:\\s*\\[");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(shipped, m, levels));
        // Cut the list down to nothing: from its "[" to the matching "]".
        std::size_t at = static_cast<std::size_t>(m.position(0) + m.length(0));
        int depth = 1;
        std::size_t end = at;
        while (end < shipped.size() && depth > 0) {
            // Nested lists raise and lower the depth, so only the bracket that closes the level
            // list brings it to 0. For [[1], 2] it goes 1, 2, 1, 0, and end stops just past the
            // last "]". Brackets inside strings are counted like any others.
            depth += shipped[end] == '[' ? 1 : shipped[end] == ']' ? -1 : 0;
            ++end;
        }
        // The head still ends in "[", so adding "]" leaves an empty list, and everything after the
        // old list stays as it was.
        const std::string text = shipped.substr(0, at) + "]" + shipped.substr(end);
        bool refused = false;
        const std::string error = Load(file, text, refused);
        EXPECT_TRUE(refused);
        EXPECT_NE(error.find(fs::path(file).filename().string() + ":"), std::string::npos) << error;
        // The wording is checked as well as the file name, so a failure to parse the cut text
        // would not pass for the empty-list error.
        EXPECT_NE(error.find("levels: expected at least one level"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sky
