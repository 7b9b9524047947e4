/*
 * Checks the loaders that turn the menus' JSON files into showroom, avatar, advertisement and
 * address data. The first test loads the real content and holds it to minimum counts and required
 * fields, so a bad edit of the data fails here. The fixture below writes small faulty files to the
 * temporary directory and checks the error text that comes back. A load result carries a value and
 * an error side by side, and the value can hold usable entries even when the load is not ok.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/device/Device.h"
#include "scenes/menus/MenuContent.h"

namespace sky::content {
namespace {

TEST(MenuContentTest, TheShippedMenuContentIsCleanAndComplete) {
    auto showroom = LoadShowroom(MenusDir() / "showroom.json");
    // A fatal assertion, because the checks below index into planes and would run past the end of
    // an empty list.
    ASSERT_TRUE(showroom.ok()) << showroom.error;
    EXPECT_GE(showroom.value.planes.size(), 13u);
    EXPECT_EQ(showroom.value.plans.size(), 9u);
    EXPECT_EQ(showroom.value.planes[0].price, 0);
    // Starts at 1 because plane 0 is the free one: it has price 0 and needs no unlock
    // instructions.
    for (std::size_t i = 1; i < showroom.value.planes.size(); ++i) {
        const ShowroomEntry& plane = showroom.value.planes[i];
        EXPECT_GT(plane.price, 0) << plane.name;
        EXPECT_FALSE(plane.unlock.empty()) << plane.name;
        EXPECT_FALSE(plane.shape.empty()) << plane.name;
    }

    auto privateShowroom = LoadShowroom(MenusDir() / "private_showroom.json");
    ASSERT_TRUE(privateShowroom.ok()) << privateShowroom.error;
    EXPECT_EQ(privateShowroom.value.plans.size(), 3u);

    auto avatars = LoadAvatars(MenusDir() / "avatars.json");
    ASSERT_TRUE(avatars.ok()) << avatars.error;
    EXPECT_GE(avatars.value.size(), 3u);

    auto ads = LoadHouseAds(MenusDir() / "house_ads.json");
    ASSERT_TRUE(ads.ok()) << ads.error;
    // A set drops duplicates, so its size equals the number of ads only if no sprite occurs twice.
    std::set<std::string> sprites;
    for (const Ad& ad : ads.value) sprites.insert(ad.adSprite);
    EXPECT_EQ(sprites.size(), ads.value.size()) << "two house ads share a picture";
    EXPECT_GE(ads.value.size(), 3u) << "loading screens carry up to three ad buttons";
    for (const Ad& ad : ads.value) EXPECT_FALSE(ad.title.empty()) << ad.adSprite << ": the ad slots print a title";
    // Reads the same file as the house ads, but a different section of it.
    auto promotion = LoadCrossPromotion(MenusDir() / "house_ads.json");
    ASSERT_TRUE(promotion.ok()) << promotion.error;

    auto addresses = LoadAddresses(MenusDir() / "addresses.json");
    ASSERT_TRUE(addresses.ok()) << addresses.error;
    EXPECT_TRUE(Device::IsOpenableAddress(addresses.value.moreGames));
    EXPECT_TRUE(Device::IsOpenableAddress(addresses.value.rateUs));
}

class BrokenContentTest : public ::testing::Test {
protected:
    // The temporary stream closes at the end of its statement, so the text is on disk before a
    // loader opens the path. Writing the same name again replaces the earlier content.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = std::filesystem::temp_directory_path() / ("skyborne-menus-" + name);
        std::ofstream(path) << text;
        written.push_back(path);
        return path;
    }
    void TearDown() override {
        // A name written several times is listed several times. Removing a path that is already
        // gone just returns false, so the repeats do no harm.
        for (const auto& p : written) std::filesystem::remove(p);
    }
    std::vector<std::filesystem::path> written;
};

TEST_F(BrokenContentTest, MistakesNameTheFileLineAndField) {
    struct Case {
        const char* name;
        const char* text;
        const char* mistake;
    };
    // The faulty price stands on the third line of its text and belongs to the first plane, which
    // gives ":3:" and the zero-based "planes[0].price". The last case leaves out the whole list,
    // so the message has to name the missing field.
    const Case cases[] = {
        {"price.json",
         "{\n\"planes\": [\n{\"name\": \"A\", \"shape\": \"jet\", \"price\": \"cheap\"}\n],\n\"plans\": []\n}",
         ":3: planes[0].price: expected a whole number"},
        {"color.json",
         "{\n\"planes\": [\n{\"name\": \"A\", \"shape\": \"jet\", \"price\": 1, \"color\": \"red\"}\n],\n\"plans\": "
         "[]\n}",
         "planes[0].color: expected #RRGGBB"},
        {"noplanes.json", "{\n\"plans\": []\n}", "planes"},
    };
    for (const Case& c : cases) {
        auto loaded = LoadShowroom(Write(c.name, c.text));
        EXPECT_FALSE(loaded.ok()) << c.name;
        // A substring search, so the wording around the expected part may change without breaking
        // the test.
        EXPECT_NE(loaded.error.find(c.mistake), std::string::npos) << loaded.error;
        EXPECT_NE(loaded.error.find(c.name), std::string::npos) << loaded.error;
    }
}

TEST_F(BrokenContentTest, AnAdThatLeadsAnywhereButTheWebIsRefused) {
    auto loaded = LoadHouseAds(Write("ads.json",
                                     "{\"ads\": [\n{\"sprite\": \"a\", \"link\": \"file:///etc/passwd\"},\n"
                                     "{\"sprite\": \"b\", \"link\": \"https://example.org/b\"}\n]}"));
    EXPECT_FALSE(loaded.ok());
    // One refused entry makes the load not ok but does not discard the others: of the two ads, the
    // https one remains and moves to index 0.
    ASSERT_EQ(loaded.value.size(), 1u);
    EXPECT_EQ(loaded.value[0].adSprite, "b");
}

TEST_F(BrokenContentTest, CrossPromotionNeedsTwoOpenableAddresses) {
    // clang-format off
    const struct { const char* text; const char* mistake; } cases[] = {
        {"{}",                                                                   "crossPromotion"},
        {"{\"crossPromotion\": [{\"link\": \"https://example.org/a\"}]}",        "two store addresses"},
        {"{\"crossPromotion\": [{\"link\": \"https://a.org\"}, {\"link\": \"ftp://b\"}]}", "not an http"},
        {"{\"crossPromotion\": [{\"link\": \"https://a.org\"}, {}]}",             "link: missing"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The cases run from no list, through one entry too few, to a second entry with an
        // unsuitable or absent link, and each needs its own message.
        auto loaded = LoadCrossPromotion(Write("promo.json", c.text));
        EXPECT_NE(loaded.error.find(c.mistake), std::string::npos) << c.text << " -> " << loaded.error;
    }
}

}  // namespace
}  // namespace sky::content
