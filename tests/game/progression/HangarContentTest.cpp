/*
 * Checks the hangar's content loaders from both sides. The shipped weapon and talent files must
 * load, and JSON texts with one deliberate mistake must give an error that says where the mistake
 * is. Gun and Weapons assemble those texts from string pieces, a temporary file carries them to
 * the loader, and the error is searched for the expected words.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenes/menus/HangarContent.h"

namespace sky {
namespace {

TEST(HangarContent, TheShippedWeaponsAndTalentsAreClean) {
    auto weapons = content::LoadWeapons(content::MenusDir() / "weapons.json");
    ASSERT_TRUE(weapons.ok()) << weapons.error;
    auto showroom = content::LoadShowroom(content::MenusDir() / "showroom.json");
    EXPECT_EQ(weapons.value.guns.size(), showroom.value.planes.size()) << "a gun per showroom aircraft";
    EXPECT_GE(weapons.value.skins.size(), 4u);
    auto talents = content::LoadTalents(content::MenusDir() / "talents.json");
    ASSERT_TRUE(talents.ok()) << talents.error;
}

// The bars, acc and model arguments are pasted in as raw JSON, so a case can pass a list of the
// wrong length or a string among numbers. The other three price lists stay valid, which leaves the
// argument as the one thing wrong with the gun.
std::string Gun(const std::string& bars, const std::string& acc,
                const std::string& model = R"({"barrels": 1, "length": 2, "calibre": 0.1})") {
    return R"({"name": "g", "bars": )" + bars + R"(, "prices": {"acc": )" + acc +
           R"(, "damage": [1,2,3,4], "range": [1,2,3,4], "magzine": [1,2,3,4]}, "model": )" + model + "}";
}

std::string Weapons(const std::string& vids, const std::string& gun, const std::string& pattern = "sand") {
    return R"({"watchVidMax": )" + vids + R"(, "skins": [
        {"name": "a", "price": 0, "color": "#FFFFFF", "pattern": ")" +
           pattern + R"("},
        {"name": "b", "price": 1, "color": "#FFFFFF"}, {"name": "c", "price": 1, "color": "#FFFFFF"},
        {"name": "d", "price": 1, "color": "#FFFFFF"}], "guns": [)" +
           gun + "]}";
}

TEST(HangarContent, WeaponMistakesNameTheFileLineAndField) {
    struct Case {
        std::string text;
        const char* mistake;
    };
    const std::string good = Gun("[0.1, 0.2, 0.3, 0.4]", "[1, 2, 3, 4]");
    // clang-format off
    const Case cases[] = {
        {Weapons("[1, 2, 3]", good),                                      ":1: watchVidMax: expected one video count per level 1..4"},
        {Weapons("[1, 2, 3, 0]", good),                                   "watchVidMax[3]: must be 1 or more"},
        {Weapons("[1, 1, 1, 1]", Gun("[0.1, 1.5, 0.3, 0.4]", "[1,2,3,4]")), "guns[0].bars[1]: must be 0..1"},
        {Weapons("[1, 1, 1, 1]", Gun("[0.1, 0.2, 0.3]", "[1,2,3,4]")),      "guns[0].bars: expected four bar bases"},
        {Weapons("[1, 1, 1, 1]", Gun("[0.1, 0.2, 0.3, 0.4]", "[1,2,3]")),   "guns[0].prices.acc: expected four prices"},
        {Weapons("[1, 1, 1, 1]", Gun("[0.1, 0.2, 0.3, 0.4]", "[1,2,\"x\",4]")), "guns[0].prices.acc[2]: expected whole numbers"},
        {Weapons("[1, 1, 1, 1]", Gun("[0.1, 0.2, 0.3, 0.4]", "[1,2,3,4]", R"({"barrels": 4, "length": 2, "calibre": 0.1})")), "guns[0].model.barrels: must be 1..3"},
        {Weapons("[1, 1, 1, 1]", good, "plaid"),                          "skins[0].pattern: unknown pattern 'plaid'"},
    };
    // clang-format on
    const auto path = std::filesystem::temp_directory_path() / "skyborne-weapons-broken.json";
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the loader opens it. Opening also truncates, so a shorter text keeps no tail of the case
        // before.
        std::ofstream(path) << c.text;
        auto loaded = content::LoadWeapons(path);
        EXPECT_NE(loaded.error.find(c.mistake), std::string::npos) << loaded.error;
        EXPECT_NE(loaded.error.find("skyborne-weapons-broken.json:"), std::string::npos) << loaded.error;
    }
    std::filesystem::remove(path);
}

TEST(HangarContent, TalentMistakesNameTheField) {
    struct Case {
        const char* text;
        const char* mistake;
    };
    // clang-format off
    const Case cases[] = {
        {R"({"prices": [1], "talents": [{"name": "t", "levels": [{"level": 0, "power": 0, "combat": 0}]}]})", "talents[0].levels: expected the values of levels 0..5"},
        {R"({"prices": [1,1,1,1,1,1], "talents": []})",                                                    "talents: expected at least one talent"},
        {R"({"prices": [], "talents": []})",                                                               "prices: expected at least one price"},
    };
    // clang-format on
    const auto path = std::filesystem::temp_directory_path() / "skyborne-talents-broken.json";
    // Levels 0..5 make six entries, so a talent with one entry must be refused. With both lists
    // empty, the message about prices is the one expected.
    for (const Case& c : cases) {
        std::ofstream(path) << c.text;
        auto loaded = content::LoadTalents(path);
        EXPECT_NE(loaded.error.find(c.mistake), std::string::npos) << loaded.error;
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace sky
