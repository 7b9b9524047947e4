/*
 * Checks how the level selection screens turn stored progress into open levels and modes, and how
 * they hand over to other scenes. Most tests write progress into the world's prefs, build a
 * screen, let frames run and then read back which buttons are interactable and which panels are
 * active. Some build a bare screen by hand with longer lists, while others use the game's own
 * scene builders, so that lock texts, notices and tap areas are covered too. Order matters:
 * progress is normally stored before the screen is built, and time must pass before a delayed step
 * or a scene change can be seen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiQuery.h"
#include "game/core/PrefsKeys.h"
#include "game/level/UIManager.h"
#include "game/menus/LevelLists.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/LevelSelectionBillianare.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneBuilders.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// Gives the grid count buttons, Level0 up to Level(count - 1), and closes them one by one. Since
// they start closed, whatever OpenCount finds later was opened by the code under test.
GameObject& MakeButtons(Engine& engine, GameObject& parent, const std::string& name, int count) {
    GameObject& grid = ui::MakeElement(engine, parent, name, Layout::Stretch());
    for (int i = 0; i < count; ++i) {
        ui::MakeButton(engine, grid, "Level" + std::to_string(i), Layout::Stretch(), "").interactable = false;
    }
    return grid;
}

// Adds the interactable flags of the direct children as 0 or 1. Every child must carry a Button,
// because the component is used without a null check. Active state is not looked at, so lists
// inside hidden panels can be counted as well.
int OpenCount(GameObject& grid) {
    int n = 0;
    for (Transform* child : grid.transform().children()) n += child->gameObject().GetComponent<Button>()->interactable;
    return n;
}

// The index is inclusive, so the count is lastIndex + 1, kept between 0 and the 12 buttons: 4
// opens 5, 11 opens 12, and 40 would be 41 but stops at 12.
TEST(LevelListsTest, OpensUpToAnIndexCutToTheList) {
    struct Case {
        int lastIndex;
        int opened;
        const char* why;
    };
    const Case cases[] = {
        {-1, 0, "negative opens nothing"},  {0, 1, "index 0 is the first level"},     {4, 5, "inclusive"},
        {11, 12, "exactly the last child"}, {40, 12, "beyond the list is cut to it"},
    };
    for (const Case& c : cases) {
        // A new world for each row, so buttons opened by one row cannot be counted in the next.
        test::TestWorld world;
        GameObject& canvas = ui::MakeCanvas(world.engine, "Canvas");
        GameObject& grid = MakeButtons(world.engine, canvas, "Grid", 12);
        levels::OpenUpTo(&grid, c.lastIndex);
        EXPECT_EQ(OpenCount(grid), c.opened) << c.why;
    }
}

// A level selection whose lists are longer than the part opened at creation, so
// the stored progress shows.
class LevelSelectionTest : public ::testing::Test {
protected:
    // Builds a screen by hand and may be called again in the same world once the previous screen
    // is destroyed. Prefs survive such a rebuild, which lets a test change progress between two
    // screens. The references are wired inside one Construct call and the frame runs afterwards,
    // so the work of that frame finds them set.
    void Build() {
        world.engine.Construct([&] {
            // The component sits on the canvas that parents the panels, modes and locks, so
            // screen->gameObject() is the root to destroy when a test wants a new screen.
            GameObject& canvas = ui::MakeCanvas(world.engine, "LevelSelection");
            screen = &canvas.AddComponent<LevelSelection>();
            screen->modesPanel = ui::MakeElement(world.engine, canvas, "modesPanel", Layout::Stretch());
            // Pointers to the fields themselves, so the loop below can fill the numbered members
            // by index. Entry m belongs to mode m + 1, and both arrays must keep the same order.
            Ref<GameObject>* panels[] = {&screen->LevelsMode1, &screen->LevelsMode2, &screen->LevelsMode3,
                                         &screen->LevelsMode4, &screen->LevelsMode5};
            Ref<GameObject>* grids[] = {&screen->LevelsMode1Buttons, &screen->LevelsMode2Buttons,
                                        &screen->LevelsMode3Buttons, &screen->LevelsMode4Buttons,
                                        &screen->LevelsMode5Buttons};
            for (int m = 0; m < 5; ++m) {
                GameObject& panel =
                    ui::MakeElement(world.engine, canvas, "LevelsMode" + std::to_string(m + 1), Layout::Stretch());
                *grids[m] = MakeButtons(world.engine, panel, "Buttons", 40);
                // Lists start hidden, so one found active later was shown by OnMode.
                panel.SetActive(false);
                *panels[m] = panel;
            }
            for (int i = 0; i < 3; ++i) {
                Button& mode = ui::MakeButton(world.engine, canvas, "Modes" + std::to_string(i), Layout::Stretch(), "");
                // Modes start closed while their lock objects are left active. A test that expects
                // an open mode therefore needs the screen to change both.
                mode.interactable = false;
                screen->Modes.push_back(mode);
                // Pushed in step with Modes: entry i of ModesLock is the lock of entry i of Modes.
                // The three locks share one name, so they are told apart by index alone.
                screen->ModesLock.push_back(ui::MakeElement(world.engine, canvas, "ModesLock", Layout::Stretch()));
            }
            screen->flightSimulatorLock =
                ui::MakeElement(world.engine, canvas, "flightSimulatorLock", Layout::Stretch());
            screen->loadingDialogue = ui::MakeElement(world.engine, canvas, "loadingDialogue", Layout::Stretch());
            // Hidden at the start, so that a dialogue seen later was raised by a load.
            screen->loadingDialogue->SetActive(false);
        });
        world.Frames(1);
    }
    test::TestWorld world;
    // Not owned: the engine holds the component. It is null until Build has run, and must not be
    // used between destroying the screen and the next Build.
    LevelSelection* screen = nullptr;
};

// With no progress stored, modes 1, 3 and 5 open 10 levels while modes 2 and 4 open 30. The lists
// hold 40 buttons, so these numbers come from the screen and not from the length of a list.
TEST_F(LevelSelectionTest, AFreshInstallOpensTheLevelsEveryModeOffers) {
    world.SetOnline(false);  // progress applies at once
    Build();
    EXPECT_EQ(OpenCount(*screen->LevelsMode1Buttons), 10);
    EXPECT_EQ(OpenCount(*screen->LevelsMode2Buttons), 30);
    EXPECT_EQ(OpenCount(*screen->LevelsMode3Buttons), 10);
    EXPECT_EQ(OpenCount(*screen->LevelsMode4Buttons), 30);
    EXPECT_EQ(OpenCount(*screen->LevelsMode5Buttons), 10);
}

TEST_F(LevelSelectionTest, StoredProgressOpensOneListWithoutDisturbingTheOthers) {
    // Progress is the index of the last open level, so 14 opens levels 0 to 14, which makes 15.
    world.prefs().SetInt(keys::kUnLockLevelsMode3, 14);
    Build();
    EXPECT_EQ(OpenCount(*screen->LevelsMode3Buttons), 10);  // online: applied 0.1 s later
    // Longer than the 0.1 s delay, so the stored progress has been applied by now.
    world.RunSeconds(0.2);
    EXPECT_EQ(OpenCount(*screen->LevelsMode3Buttons), 15);
    EXPECT_EQ(screen->unLockLevelsMode3, 14);
    // Modes 1 and 5 have nothing stored and must keep their first 10, which shows that mode 3's
    // progress reached its own list only.
    EXPECT_EQ(OpenCount(*screen->LevelsMode1Buttons), 10);
    EXPECT_EQ(OpenCount(*screen->LevelsMode5Buttons), 10);
}

// Walks both sides of each threshold. The first two modes stay shut at 8 free-flight levels and
// open at 9, the third does the same with the thunderstorm count, and the simulator's lock shows
// at a career count of 4 but is gone at 5.
TEST_F(LevelSelectionTest, ProgressOpensTheLockedModesAndTheFlightSimulator) {
    struct Case {
        int unLockLevels;
        int career;
        int thunderstorm;
        bool firstTwoOpen;
        bool thirdOpen;
        bool simulatorLockShown;
    };
    // clang-format off
    const Case cases[] = {
        {0,  0,  0,  false, false, true},
        {8,  4,  8,  false, false, true},   // the thresholds are strict / at least
        {9,  5,  0,  true,  false, false},
        {19, 5,  8,  true,  false, false},  // free flight alone no longer opens the third
        {9,  10, 9,  true,  true,  false},
        {0,  0,  9,  false, true,  true},   // each lock reads its own mode's count
    };
    // clang-format on
    for (const Case& c : cases) {
        // The world is shared by the rows, so each row writes all three counts. A count left out
        // would carry over from the row before.
        world.prefs().SetInt(keys::kUnLockLevels, c.unLockLevels);
        world.prefs().SetInt(keys::kUnLockLevelsMode2, c.career);
        world.prefs().SetInt(keys::kUnLockLevelsMode3, c.thunderstorm);
        screen = nullptr;
        Build();
        const std::string row =
            "UnLockLevels " + std::to_string(c.unLockLevels) + ", UnLockLevelsMode3 " + std::to_string(c.thunderstorm);
        EXPECT_EQ(screen->Modes[0]->interactable, c.firstTwoOpen) << row;
        EXPECT_EQ(screen->Modes[1]->interactable, c.firstTwoOpen) << row;
        // A lock object is active while its mode is closed, hence the negation: the mode being
        // open and its lock being hidden must agree.
        EXPECT_EQ(!screen->ModesLock[1]->activeSelf(), c.firstTwoOpen) << row;
        EXPECT_EQ(screen->Modes[2]->interactable, c.thirdOpen) << row;
        EXPECT_EQ(!screen->ModesLock[2]->activeSelf(), c.thirdOpen) << row;
        EXPECT_EQ(screen->flightSimulatorLock->activeSelf(), c.simulatorLockShown) << row;
        // The old screen has to be gone before the next row builds another in the same world, and
        // the frame gives the engine time to finish the removal.
        world.engine.Destroy(screen->gameObject());
        world.Frames(1);
    }
}

// Modes 1 to 5 show the list with their own number, and the unknown modes 7 and 0 fall back to
// list 2. Mode 6 is not in the table because it asks for another scene instead of a list.
TEST_F(LevelSelectionTest, EveryModeNumberShowsItsListOrTheCareerList) {
    struct Case {
        int mode;
        int list;  // 1..5
    };
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {7, 2}, {0, 2}};
    for (const Case& c : cases) {
        // Rebuilt for each row, because OnMode hides the modes panel and shows a list, which would
        // leave the next row a used screen.
        Build();
        screen->OnMode(c.mode);
        EXPECT_FALSE(screen->modesPanel->activeSelf());
        // The number is stored as it was passed, even where the list shown is the fallback: mode 7
        // stores 7, not 2.
        EXPECT_EQ(world.prefs().GetInt(keys::kMode), c.mode);
        const Ref<GameObject> lists[] = {screen->LevelsMode1, screen->LevelsMode2, screen->LevelsMode3,
                                         screen->LevelsMode4, screen->LevelsMode5};
        // Checks the five lists together, so a second list left open fails as well. The index l
        // counts from 0 and c.list from 1, so with list 2 only l = 1 may be active.
        for (int l = 0; l < 5; ++l) EXPECT_EQ(lists[l]->activeSelf(), l + 1 == c.list) << "mode " << c.mode;
        world.engine.Destroy(screen->gameObject());
        world.Frames(1);
    }
}

TEST(LevelSelectionLoadTest, TheGameplaySceneReplacesTheScreenOnlyOnceItsLoadReachedNinetyPercent) {
    test::TestWorld world;
    Scenes& scenes = world.engine.scenes();
    // Stretches the load to one second, so the test can look at the screen while the load is still
    // under way.
    scenes.SetSimulatedLoadSeconds(1.0);
    LevelSelection* screen = nullptr;
    // The builder passes the component out through the captured pointer. Both screen and the
    // scenes must outlive the load, and screen may be used only after the scene has been built.
    scenes.Register("LevelSelection", 2, [&](Engine& e) {
        GameObject& root = e.CreateObject("LevelSelection");
        screen = &root.AddComponent<LevelSelection>();
        GameObject& dialogue = e.CreateObject("loadingDialogue");
        dialogue.SetActive(false);
        screen->loadingDialogue = dialogue;
    });
    scenes.Register("GamePlay", 3, [](Engine& e) { e.CreateObject("Level"); });
    scenes.LoadScene("LevelSelection");
    world.Frames(1);
    screen->SelectLevel(3);
    EXPECT_EQ(world.prefs().GetInt(keys::kCurrentLevel), 3);
    // The dialogue and the stored level are checked before any frame runs, so SelectLevel must set
    // both itself and not leave them to the load.
    EXPECT_TRUE(screen->loadingDialogue->activeSelf());
    // Halfway through the one-second load the progress is still under 0.9, so the old scene has to
    // be the active one.
    world.RunSeconds(0.5);
    EXPECT_EQ(scenes.activeName(), "LevelSelection");
    EXPECT_LT(screen->myAsync.progress(), 0.9f);
    // At 1.5 s in total the load is past its end and the scene has changed. From here on screen
    // belongs to a scene that was replaced, so the check asks scenes instead.
    world.RunSeconds(1.0);
    EXPECT_EQ(scenes.activeName(), "GamePlay");
}

// Only mode 6 leads on to the gameplay scene. With mode 1 or 0 the same call goes to the main menu
// and must not write a current level.
TEST(LevelSelectionBillianareTest, ALevelNeedsThePrivateModeStored) {
    struct Case {
        int mode;
        const char* scene;
        bool levelStored;
    };
    const Case cases[] = {{6, "GamePlay", true}, {1, "MainMenu", false}, {0, "MainMenu", false}};
    for (const Case& c : cases) {
        test::TestWorld world;
        Scenes& scenes = world.engine.scenes();
        scenes.Register("LevelSelectionBillinare", 5, [](Engine& e) {
            GameObject& root = e.CreateObject("LevelSelectionBillinare");
            root.AddComponent<LevelSelectionBillianare>();
        });
        scenes.Register("GamePlay", 3, [](Engine& e) { e.CreateObject("Level"); });
        scenes.Register("MainMenu", 1, [](Engine& e) { e.CreateObject("Menu"); });
        scenes.LoadScene("LevelSelectionBillinare");
        world.Frames(2);
        // Set after the scene is up, so the mode has to be read when a level is chosen and not
        // when the screen starts.
        world.prefs().SetInt(keys::kMode, c.mode);
        LevelSelectionBillianare::instance->SelectLevel(4);
        world.RunSeconds(1.1);
        EXPECT_EQ(scenes.activeName(), c.scene) << "mode " << c.mode;
        // Asks for the key and not for its value, because a default would hide the difference
        // between a level never stored and one that was.
        EXPECT_EQ(world.prefs().HasKey(keys::kCurrentLevel), c.levelStored) << "mode " << c.mode;
    }
}

// Wins levels 0 .. wins - 1 of a mode in order, from a new install, through the
// level screens' own unlocking: the progress a player can reach.
void WinInOrder(test::TestWorld& world, int mode, int wins) {
    // UnlockNextLevel takes no argument, so the mode and the level just won are passed through the
    // prefs, and both must be set before the call. For wins = 9 the loop plays levels 0 to 8. The
    // manager is destroyed at the end, so the world is left with the stored progress and no
    // leftover object when the level selection is built.
    UIManager* ui = nullptr;
    world.engine.Construct([&] { ui = &world.Create("GameManager").AddComponent<UIManager>(); });
    world.prefs().SetInt(keys::kMode, mode);
    for (int level = 0; level < wins; ++level) {
        world.prefs().SetInt(keys::kCurrentLevel, level);
        ui->UnlockNextLevel();
    }
    world.engine.Destroy(ui->gameObject());
    world.Frames(1);
}

// Every lock of the level selection opens after the wins its text names, and not
// one win earlier.
TEST(LevelSelectionLocks, EachOpensAfterTheWinsItsTextNames) {
    // Ties the text on a lock to the rule that opens it: changing the wins needed without changing
    // the text, or the other way round, fails here. Locks 0 and 1 both count mode 1 wins, lock 2
    // counts mode 3 wins.
    struct Case {
        int lock;  // index into Modes / ModesLock
        int mode;
        int wins;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {0,  1, 9, "Win 9 free-flight levels"},
        {1,  1, 9, "Win 9 free-flight levels"},
        {2,  3, 9, "Win 9 thunderstorm levels"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Runs the row on both sides of its threshold, 8 wins and then 9, in separate worlds
        // because progress stays in the prefs.
        for (const int wins : {c.wins - 1, c.wins}) {
            test::TestWorld world;
            // Offline, stored progress applies at once, so one frame after building is enough.
            world.SetOnline(false);
            WinInOrder(world, c.mode, wins);
            world.engine.Construct([&] { BuildLevelSelectionScene(world.engine); });
            world.Frames(1);
            auto* screen = world.engine.FindObjectOfType<LevelSelection>();
            ASSERT_NE(screen, nullptr);
            // True only in the run with the full number of wins. The run that is one short expects
            // the lock to be up and the mode closed.
            const bool open = wins == c.wins;
            const std::string row = c.text + std::string(" after ") + std::to_string(wins) + " wins";
            GameObject* lock = screen->ModesLock[static_cast<std::size_t>(c.lock)].Get();
            // A fatal check, because the lines below dereference the lock. The same holds for the
            // text child.
            ASSERT_NE(lock, nullptr) << row;
            EXPECT_EQ(lock->activeSelf(), !open) << row;
            EXPECT_EQ(screen->Modes[static_cast<std::size_t>(c.lock)]->interactable, open) << row;
            Transform* text = lock->transform().Find("Text");
            ASSERT_NE(text, nullptr) << row;
            EXPECT_EQ(text->gameObject().GetComponent<Text>()->text, c.text) << row;
        }
    }
}

// A lock shows only on what it locks, and a tap on a locked mode says what opens it.
TEST(LevelSelectionLocks, ALockShowsOnlyOnWhatItLocksAndATapSaysWhatOpensIt) {
    test::TestWorld world;
    world.SetOnline(true);  // offline, the no-internet panel covers the screen
    world.engine.Construct([&] { BuildLevelSelectionScene(world.engine); });
    // Lets the online delay of 0.1 s pass before anything is read.
    world.RunSeconds(0.2);
    auto* screen = world.engine.FindObjectOfType<LevelSelection>();
    ASSERT_NE(screen, nullptr);
    // Free flight and career are open from the start: no lock of any kind on them.
    EXPECT_FALSE(screen->flightSimulatorLock) << "free flight carries no badge of a lock it does not have";
    for (const char* open : {"FreeFlight", "Career"}) {
        GameObject* button = nullptr;
        // Looks the button up by object name. Nothing in the loop stops at a match, so with two
        // objects of that name the last one visited is used.
        world.engine.VisitObjects([&](GameObject& o) {
            if (o.name() == open) button = &o;
        });
        ASSERT_NE(button, nullptr) << open;
        EXPECT_TRUE(button->GetComponent<Button>()->interactable) << open;
        world.engine.VisitObjects([&](GameObject& o) {
            // Searches everything under the button for a name containing "Lock". ADD_FAILURE does
            // not end the test, so each offending object is reported by name.
            if (o.transform().IsChildOf(button->transform()) && o.name().find("Lock") != std::string::npos) {
                ADD_FAILURE() << open << " shows " << o.name();
            }
        });
    }
    // Every career level is open, so there is nothing for UNLOCK ALL to open.
    EXPECT_FALSE(screen->LevelsMode2unlock->activeSelf());

    // Tapped where the player sees it, each locked mode says what opens it, for a while.
    struct Case {
        std::size_t lock;
        const char* says;
    };
    const Case cases[] = {
        {0, "THUNDERSTORM is locked: win 9 free-flight levels to open it"},
        {1, "OPEN WORLD is locked: win 9 free-flight levels to open it"},
        {2, "SPACE is locked: win 9 thunderstorm levels to open it"},
    };
    const Vec2 screenSize{1920, 1080};
    for (const Case& c : cases) {
        // The mode's own button is not interactable, yet a tap on its place must still be taken
        // below and answered with the notice.
        EXPECT_FALSE(screen->Modes[c.lock]->interactable) << c.says;
        const std::vector<ui::UiNode> nodes = ui::CollectUi(world.engine, screenSize);
        const ui::UiNode* node = ui::FindNode(nodes, screen->Modes[c.lock]->gameObject());
        ASSERT_NE(node, nullptr) << c.says;
        // Its name, above the band, and the band itself both take the tap.
        for (const float up : {0.75f, 0.15f}) {
            // Heights are measured from the lower edge of the rect. For a button from y = 100 to y
            // = 500 the two taps land at 400, on the name, and at 160, on the band.
            const Vec2 at{node->rect.center().x, node->rect.min.y + node->rect.size().y * up};
            // Used only in the failure message, to name the object found at that point. It is
            // taken before the click, since the click may change what lies there.
            const ui::UiHit hit = ui::Raycast(world.engine, at, screenSize);
            ASSERT_TRUE(ui::ClickAt(world.engine, at, screenSize))
                << c.says << " at " << at.x << "," << at.y << " hit " << (hit.object ? hit.object->name() : "nothing");
            world.Frames(1);
            // Looks at the whole parent chain, as a notice that is active under a hidden parent
            // would not be seen.
            ASSERT_TRUE(screen->lockedModeNotice->gameObject().activeInHierarchy()) << c.says;
            EXPECT_EQ(screen->lockedModeNotice->text, c.says);
        }
        // OnMode stores the mode it opens, so a value still reading 0 after both taps shows that
        // neither went through to it.
        EXPECT_EQ(world.prefs().GetInt(keys::kMode, 0), 0) << "a locked mode opens nothing";
        EXPECT_FALSE(screen->LevelsMode3->activeSelf());
        // Counted from the second tap, which showed the notice last. The extra 0.1 s keeps the
        // check off the exact moment it disappears.
        world.RunSeconds(LevelSelection::kNoticeSeconds + 0.1);
        EXPECT_FALSE(screen->lockedModeNotice->gameObject().activeInHierarchy()) << c.says;
    }
}

// A scene that cannot be loaded logs its error and leaves the screen usable: no
// loading dialogue left up, and the next choice still loads.
TEST(LevelSelectionLoadTest, ASceneThatCannotLoadLeavesTheScreenUsable) {
    struct Case {
        const char* why;
        // A plain function pointer, so the lambdas in the table must not capture anything; the
        // screen reaches them as the argument.
        void (*act)(LevelSelection&);
        const char* error;
    };
    const Case cases[] = {
        {"held load", [](LevelSelection& s) { s.Loading("Nowhere"); }, "LoadSceneAsync: no scene 'Nowhere'"},
        {"racing side mode", [](LevelSelection& s) { s.onHWRMode(); }, "LoadScene: no scene named 'MainMenuHR'"},
        {"colouring side mode", [](LevelSelection& s) { s.plan3(); }, "LoadScene: no scene named 'DrawingGame'"},
        {"private jets", [](LevelSelection& s) { s.OnMode(6); }, "LoadScene: no scene named 'BillinarePlaneSelection'"},
    };
    for (const Case& c : cases) {
        test::TestWorld world;
        Scenes& scenes = world.engine.scenes();
        // Only this screen and GamePlay are registered, so the four scenes named in the table are
        // unknown and their loads fail.
        scenes.Register("LevelSelection", 2, [](Engine& e) { BuildLevelSelectionScene(e); });
        scenes.Register("GamePlay", 3, [](Engine& e) { e.CreateObject("Level"); });
        scenes.LoadScene("LevelSelection");
        world.Frames(2);
        auto* screen = world.engine.FindObjectOfType<LevelSelection>();
        ASSERT_NE(screen, nullptr);
        c.act(*screen);
        // Gives a delayed load time to be tried and to fail, and the dialogue time to be taken
        // down again.
        world.RunSeconds(2.5);
        EXPECT_TRUE(world.Logged(c.error)) << c.why;
        EXPECT_EQ(scenes.activeName(), "LevelSelection") << c.why;
        EXPECT_FALSE(screen->loadingDialogue->activeSelf()) << c.why;
        EXPECT_TRUE(screen->modesPanel->activeSelf()) << c.why;
        // The second half of the rule: a failed load must not block the next one, so choosing a
        // level still reaches GamePlay.
        screen->SelectLevel(2);
        world.RunSeconds(1.0);
        EXPECT_EQ(scenes.activeName(), "GamePlay") << c.why;
    }
}

// The first and last picture buttons: the index each stores, and the colouring
// page opening at the end of that same frame with no loading dialogue on the way.
TEST(LevelSelectionPictureTest, PictureButtonsStoreTheirIndexAndOpenThePageAtOnce) {
    struct Case {
        const char* button;
        int plan;
    };
    const Case cases[] = {{"plan1", 0}, {"plan14", 13}};
    for (const Case& c : cases) {
        test::TestWorld world;
        // Uses the game's own registration, since the colouring page has to load for real here.
        RegisterGameScenes(world.engine);
        world.engine.scenes().LoadScene("LevelSelection");
        world.Frames(2);
        auto* screen = world.engine.FindObjectOfType<LevelSelection>();
        ASSERT_NE(screen, nullptr) << c.button;
        // Goes through the class's action table by name, so the test also covers that the name a
        // button refers to is registered. The stored index is one less than the number in the
        // name: plan14 stores 13.
        const ActionInfo* action = LevelSelection::StaticClass().FindAction(c.button);
        ASSERT_NE(action, nullptr) << c.button;
        action->invoke(*screen, {});
        EXPECT_FALSE(screen->loadingDialogue->activeSelf()) << c.button;
        world.Frames(1);
        EXPECT_EQ(world.prefs().GetInt(keys::kPlan), c.plan) << c.button;
        EXPECT_EQ(world.engine.scenes().activeName(), "DrawingGame") << c.button;
        // One more frame after the scene change before the page is looked up, so that the new
        // scene has had a frame of its own.
        world.Frames(1);
        GameObject* page = world.engine.Find("DrawingGame/planeImage" + std::to_string(c.plan));
        EXPECT_NE(page, nullptr) << c.button << ": the chosen page shows";
    }
}

TEST(LevelSelectionBillianareTest, ASceneThatCannotLoadLeavesTheListUsable) {
    test::TestWorld world;
    Scenes& scenes = world.engine.scenes();
    // Only the list's own scene is registered, so going back to the plane selection must fail, log
    // the error, and leave the list active with its dialogue closed.
    scenes.Register("LevelSelectionBillinare", 5, [](Engine& e) { BuildLevelSelectionBillinareScene(e); });
    scenes.LoadScene("LevelSelectionBillinare");
    world.Frames(2);
    LevelSelectionBillianare::instance->BackToPlaneSelection();
    world.RunSeconds(1.1);
    EXPECT_TRUE(world.Logged("LoadScene: no scene named 'BillinarePlaneSelection'"));
    EXPECT_EQ(scenes.activeName(), "LevelSelectionBillinare");
    EXPECT_FALSE(LevelSelectionBillianare::instance->loadingDialogue->activeSelf());
}

}  // namespace
}  // namespace sky
