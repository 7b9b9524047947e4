/*
 * Shows and hides a loading screen over and over and checks which house ads land on its buttons,
 * what a press opens and how often an interstitial is requested. Build assembles the screen and
 * leaves it inactive, so each SetActive(true) in a test is a separate showing with its own draw,
 * and SetActive(false) empties the drawn numbers again. A button's sprite and the address it opens
 * share an index, which links what is seen to what is opened.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/LoadingScreenScript.h"
#include "kits/ads/AdsManager.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// A loading screen with `buttons` ad buttons and `ads` house ads, built hidden.
class LoadingScreenTest : public ::testing::Test {
protected:
    void Build(int buttons, int ads) {
        world.engine.Construct([&] {
            GameObject& canvas = ui::MakeCanvas(world.engine, "Canvas");
            screenObject = &ui::MakePanel(world.engine, canvas, "Loading", Layout::Stretch(), kBlack);
            screen = &screenObject->AddComponent<LoadingScreenScript>();
            for (int i = 0; i < buttons; ++i) {
                screen->adButtons.push_back(ui::MakeButton(world.engine, *screenObject, "adButtons" + std::to_string(i),
                                                           Layout::Centered({0, 0}, {100, 100}), ""));
            }
            for (int i = 0; i < ads; ++i) {
                // Sprite and address end in the same number: ad 3 has the sprite "ad3" and an
                // address ending in "ad3".
                screen->ads.push_back(Ad{"ad" + std::to_string(i), "https://example.org/ad" + std::to_string(i)});
            }
            screenObject->SetActive(false);
        });
        world.Frames(1);
    }
    Button& ButtonAt(int i) { return *screen->adButtons[static_cast<std::size_t>(i)]; }
    std::string SpriteOf(int i) { return ButtonAt(i).gameObject().GetComponent<Image>()->sprite; }

    test::TestWorld world;
    GameObject* screenObject = nullptr;
    LoadingScreenScript* screen = nullptr;
};

TEST_F(LoadingScreenTest, EachShowingPutsDistinctAdsOnItsButtonsAtTheirFixedSize) {
    Build(3, 5);
    // The draw is random, so one showing could be distinct by luck: three independent picks from
    // five ads differ in 60 of 125 cases. Twenty showings in a row leave next to no room for that.
    for (int showing = 0; showing < 20; ++showing) {
        screenObject->SetActive(true);
        std::set<std::string> shown;
        for (int i = 0; i < 3; ++i) {
            shown.insert(SpriteOf(i));
            EXPECT_EQ(ButtonAt(i).gameObject().GetComponent<RectTransform>()->sizeDelta, Vec2(600.0f, 600.0f));
        }
        // The set drops duplicates, so a size of 3 means that no two buttons show the same ad.
        EXPECT_EQ(shown.size(), 3u) << "showing " << showing;
        EXPECT_EQ(screen->randomNumbers.size(), 3u);
        screenObject->SetActive(false);
        EXPECT_TRUE(screen->randomNumbers.empty());
    }
}

TEST_F(LoadingScreenTest, APressOpensTheAdTheButtonShowsNow) {
    Build(3, 5);
    screenObject->SetActive(true);
    const std::string sprite = SpriteOf(1);
    ASSERT_TRUE(ButtonAt(1).Click());
    // Cuts off the two letters of "ad", so "ad3" gives "3", the index expected at the end of the
    // opened address.
    const std::string index = sprite.substr(2);
    ASSERT_EQ(world.engine.device().openedAddresses().size(), 1u);
    EXPECT_EQ(world.engine.device().openedAddresses().back(), "https://example.org/ad" + index);
}

TEST_F(LoadingScreenTest, HidingAndShowingDrawsAnew) {
    Build(1, 5);
    std::set<std::string> seen;
    for (int showing = 0; showing < 40; ++showing) {
        screenObject->SetActive(true);
        seen.insert(SpriteOf(0));
        screenObject->SetActive(false);
    }
    // With five equally likely ads, forty showings of one and the same ad would be practically
    // impossible, so a single sprite here means the draw is not repeated.
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(LoadingScreenTest, FewerAdsThanButtonsFillsWhatItCanAndHidesTheRest) {
    Build(3, 2);
    screenObject->SetActive(true);  // must not hang looking for a third ad
    EXPECT_TRUE(ButtonAt(0).gameObject().activeSelf());
    EXPECT_TRUE(ButtonAt(1).gameObject().activeSelf());
    EXPECT_FALSE(ButtonAt(2).gameObject().activeSelf());
    EXPECT_NE(SpriteOf(0), SpriteOf(1));
}

TEST_F(LoadingScreenTest, AsksForAnInterstitialPerShowingOnlyWhileTheManagerExists) {
    Build(1, 2);
    screenObject->SetActive(true);  // no manager: nothing to ask, nothing breaks
    screenObject->SetActive(false);
    AdsManager& ads = AdsManager::Install(world.engine);
    screenObject->SetActive(true);
    screenObject->SetActive(false);
    screenObject->SetActive(true);
    // The first showing came before the manager was installed and is not made up for later; the
    // two showings after it give 2.
    EXPECT_EQ(ads.interstitialRequests, 2);
}

}  // namespace
}  // namespace sky
