#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/StandardClips.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiQuery.h"
#include "game/core/PrefsKeys.h"
#include "game/menus/MMananger.h"
#include "game/menus/ProfileSelection.h"
#include "game/rewards/PannelTimerManager.h"
#include "kits/drawing/VectorPictures.h"
#include "scenes/GameScenes.h"
#include "scenes/ads/AdPlacements.h"
#include "scenes/content/ContentFile.h"
#include "scenes/menus/MenuContent.h"
#include "support/SceneScreens.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

const Vec2 kScreen{1280, 720};

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

GameObject* Named(const Engine& engine, const std::string& name) {
    GameObject* found = nullptr;
    engine.VisitObjects([&](GameObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

bool HasDescendant(const Transform& t, const std::string& name) {
    for (const Transform* child : t.children()) {
        if (child->gameObject().name() == name || HasDescendant(*child, name)) return true;
    }
    return false;
}

class MenuPicturesTest : public SceneScreensTest {
protected:
    // What a player sees now that would be painted as a plain box while it stands
    // for a picture: an image naming a sprite nothing draws (the painter falls back
    // to a tinted panel), or a lock with no padlock drawn in it.
    void CheckPictures(const std::string& where) {
        for (const UiElement& e : ExtractUi(world.engine, kScreen)) {
            if (e.kind != UiElementKind::Image || e.sprite.empty()) continue;
            if (drawing::IsUiShape(e.sprite) || drawing::IsDrawnPicture(e.sprite)) continue;
            std::string at;
            world.engine.VisitObjects([&](GameObject& o) {
                if (o.Id() == e.object) at = PathOf(o);
            });
            ADD_FAILURE() << where << ": sprite \"" << e.sprite << "\" is painted as a plain box at " << at;
        }
        for (const ui::UiNode& node : ui::CollectUi(world.engine, kScreen)) {
            const std::string& name = node.object->name();
            if (name.find("Lock") == std::string::npos) continue;
            EXPECT_TRUE(HasDescendant(node.object->transform(), "Keyhole"))
                << where << ": " << PathOf(*node.object) << " shows no padlock";
        }
    }
    // The scene as it opens and every screen one press away from it.
    void CheckSceneAndItsButtons(const std::string& scene, int firstTime = 1) {
        const auto live = [this] {
            std::vector<std::string> paths;
            for (const ui::UiNode& node : ui::CollectUi(world.engine, kScreen)) {
                const auto* button = node.object->GetComponent<Button>();
                if (button && button->IsLive() && button->IsInteractable()) paths.push_back(PathOf(*node.object));
            }
            return paths;
        };
        WalkSceneAndItsButtons(scene, firstTime, live, [this](const std::string& where) { CheckPictures(where); });
    }
};

TEST_F(MenuPicturesTest, NoMenuScreenPaintsAPlainBoxForAPicture) {
    struct Case {
        const char* scene;
        int firstTime;
    };
    // clang-format off
    const Case cases[] = {
        {"MainMenu", 0},                 // the first run's panels
        {"MainMenu", 1},                 // main panel, profile, hangar, rewards, challenges, settings
        {"LevelSelection", 1},           // modes with their locks, levels, colouring pictures
        {"BillinarePlaneSelection", 1},  // the private hangar's plan locks
        {"LevelSelectionBillinare", 1},
        {"MainMenuHR", 1},               // the racing menu's locked cards
    };
    // clang-format on
    for (const Case& c : cases) CheckSceneAndItsButtons(c.scene, c.firstTime);
}

// Every panel of the first run as the player comes to it.
TEST_F(MenuPicturesTest, EveryFirstRunPanelDrawsItsPictures) {
    Open("MainMenu", 0);
    auto* panels = world.engine.FindObjectOfType<MMananger>();
    ASSERT_TRUE(panels);
    const std::vector<Ref<GameObject>> all = panels->allPanels;
    ASSERT_FALSE(all.empty());
    for (const Ref<GameObject>& panel : all) {
        if (!panel) continue;
        panels->ActivatePanel(panel);
        world.Frames(2);
        CheckPictures("first run " + panel->name());
    }
    // The welcome wheel is a wheel: sectors with their amounts, a hub and a pointer.
    panels->ActivatePanel(panels->Spin_Panel);
    world.Frames(2);
    int sectors = 0, pointers = 0, hubs = 0;
    for (const UiElement& e : ExtractUi(world.engine, kScreen)) {
        if (e.type == ImageType::Filled && e.fillMethod == FillMethod::Radial360 && e.fillAmount < 0.5f) ++sectors;
        if (e.sprite == "pointer") ++pointers;
        if (e.sprite == "circle" && e.rect.size().x > 40.0f) ++hubs;
    }
    EXPECT_GE(sectors, 6);
    EXPECT_EQ(pointers, 1);
    EXPECT_GE(hubs, 1);
}

// Each avatar of the content is its own drawn picture, and choosing it puts that
// picture on the main panel.
TEST_F(MenuPicturesTest, EveryAvatarChoiceShowsItsOwnDrawnPicture) {
    auto avatars = content::LoadAvatars(content::MenusDir() / "avatars.json");
    ASSERT_TRUE(avatars.ok()) << avatars.error;
    ASSERT_FALSE(avatars.value.empty());
    Open("MainMenu");
    auto* choice = world.engine.FindObjectOfType<ProfileSelection>();
    ASSERT_TRUE(choice);
    std::set<const drawing::VectorPicture*> seen;
    for (std::size_t i = 0; i < avatars.value.size(); ++i) {
        choice->OnProfileButtonClicked(static_cast<int>(i));
        const Image* shown = choice->mainMenuImage.Get();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->sprite, avatars.value[i]) << "avatar " << i;
        const drawing::VectorPicture* picture = drawing::FindVectorPicture(shown->sprite);
        ASSERT_TRUE(picture) << avatars.value[i] << " has no drawn picture";
        EXPECT_GT(picture->shapes.size(), 10u) << avatars.value[i];
        EXPECT_TRUE(seen.insert(picture).second) << avatars.value[i] << " repeats another avatar's picture";
    }
}

// The padlocks come and go with what they lock.
TEST_F(MenuPicturesTest, LocksShowTheirPadlockWhileLocked) {
    struct Case {
        const char* scene;
        const char* key;  // the progress that opens the lock
        int value;
        const char* lock;
        bool shown;
    };
    // clang-format off
    const Case cases[] = {
        {"LevelSelection", "UnLockLevels",      0, "ModesLock0",          true},   // thunderstorm before 9 free-flight wins
        {"LevelSelection", "UnLockLevels",      9, "ModesLock0",          false},
        {"LevelSelection", "UnLockLevelsMode3", 0, "ModesLock2",          true},   // space before 9 storm wins
        {"LevelSelection", "UnLockLevelsMode3", 9, "ModesLock2",          false},
        {"LevelSelection", "UnLockLevels",      0, "ModesLock1",          true},   // the open world too
        {"LevelSelection", "UnLockLevels",      9, "ModesLock1",          false},
        {"MainMenu",       "HangarPlan1",       0, "planNumLock0",        true},   // a plan not bought
        {"MainMenu",       "HangarPlan1",       1, "planNumLock0",        false},
    };
    // clang-format on
    for (const Case& c : cases) {
        world.prefs().SetInt(c.key, c.value);
        Open(c.scene);
        GameObject* lock = Named(world.engine, c.lock);
        ASSERT_TRUE(lock) << c.lock;
        EXPECT_EQ(lock->activeSelf(), c.shown) << c.lock << " with " << c.key << " " << c.value;
        EXPECT_TRUE(HasDescendant(lock->transform(), "Keyhole")) << c.lock;
        world.prefs().DeleteKey(c.key);
    }
}

// Each timed gift shows its own drawn picture over the disc in its colour.
TEST_F(MenuPicturesTest, EveryTimedGiftShowsItsOwnDrawnPicture) {
    Open("MainMenu");
    auto* timed = world.engine.FindObjectOfType<PannelTimerManager>();
    ASSERT_TRUE(timed);
    std::set<std::string> sprites;
    for (const Ref<GameObject>& item :
         {timed->Wing, timed->Spring, timed->ColorSpark, timed->ColorBottle, timed->Skin, timed->Pet}) {
        ASSERT_TRUE(item);
        GameObject* picture = nullptr;
        world.engine.VisitObjects([&](GameObject& o) {
            if (!picture && o.name() == "Picture" && o.transform().parent() &&
                o.transform().parent()->parent() == &item->transform())
                picture = &o;
        });
        ASSERT_TRUE(picture) << item->name();
        const std::string sprite = picture->GetComponent<Image>()->sprite;
        EXPECT_TRUE(drawing::IsDrawnPicture(sprite)) << item->name() << ": " << sprite;
        sprites.insert(sprite);
    }
    EXPECT_EQ(sprites.size(), 6u) << "each gift its own picture";
}

}  // namespace
}  // namespace sky::test
