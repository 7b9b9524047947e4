/*
 * Checks that the picture index kept in the preferences selects the page planehandlerscript shows,
 * and that its way back loads the main menu.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/flight/planehandlerscript.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// The stored picture index picks the one page shown; one the book does not have
// shows the first page rather than none, and says so in the log.
TEST(planehandlerscriptTest, ShowsThePictureThatPlanNames) {
    struct Case {
        int plan;
        int shown;
        bool logged;
    };
    // 14 is the last index that has a page and 15 the first without one, so the rows hold the book
    // to fifteen pictures; -1 covers the lower side. Both outsiders fall back to page 0 and log an
    // error.
    const Case cases[] = {{0, 0, false}, {13, 13, false}, {14, 14, false}, {15, 0, true}, {-1, 0, true}};
    for (const Case& c : cases) {
        test::TestWorld world;
        world.prefs().SetInt(keys::kPlan, c.plan);
        std::vector<GameObject*> pages;
        world.engine.Construct([&] {
            auto& handler = world.Create("DrawingGame").AddComponent<planehandlerscript>();
            for (int p = 0; p < planehandlerscript::kPictures; ++p) {
                GameObject& page = world.Create("planeImage" + std::to_string(p));
                // Pages start hidden, and their order in planeImage is their picture index, so the
                // loop below can compare position with the expected page.
                page.SetActive(false);
                handler.planeImage.push_back(page);
                pages.push_back(&page);
            }
        });
        world.Frames(1);
        for (int p = 0; p < planehandlerscript::kPictures; ++p) {
            EXPECT_EQ(pages[static_cast<std::size_t>(p)]->activeSelf(), p == c.shown)
                << "plan " << c.plan << ", page " << p;
        }
        EXPECT_EQ(world.engine.log().CountErrors() > 0, c.logged) << "plan " << c.plan;
    }
}

TEST(planehandlerscriptTest, BackOpensTheMainMenu) {
    test::TestWorld world;
    // The scene has to be registered before it can be opened by name; the change is checked after
    // one frame.
    world.engine.scenes().Register("MainMenu", 1, [](Engine& e) { e.CreateObject("Menu"); });
    auto& handler = world.Create("DrawingGame").AddComponent<planehandlerscript>();
    handler.GoMainMenu();
    world.Frames(1);
    EXPECT_EQ(world.engine.scenes().activeName(), "MainMenu");
}

}  // namespace
}  // namespace sky
