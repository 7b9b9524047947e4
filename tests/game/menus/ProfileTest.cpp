/*
 * Covers the player's name, the two avatar rows and the enlarging button selector. Each helper
 * builds a canvas with one component, fills its references inside Construct and runs a frame so
 * that the component can load its stored state and connect its buttons. Input then comes through
 * the widgets or through direct method calls, and the results are read from the widgets and the
 * prefs. ProfileSelection and SelectionManager use the same stored index, so a choice made in one
 * row is what the other starts from.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiBuilder.h"
#include "game/core/PrefsKeys.h"
#include "game/menus/ProfileDetail.h"
#include "game/menus/ProfileSelection.h"
#include "game/menus/SelectionManager.h"
#include "game/menus/Selector.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// The returned component belongs to the world and is valid until its object is destroyed. Calling
// this twice on one world imitates two visits, since the prefs stay.
ProfileDetail& BuildName(test::TestWorld& world) {
    ProfileDetail* profile = nullptr;
    world.engine.Construct([&] {
        GameObject& canvas = ui::MakeCanvas(world.engine, "Canvas");
        profile = &canvas.AddComponent<ProfileDetail>();
        profile->inputField = ui::MakeInputField(world.engine, canvas, "inputField", Layout::Stretch(), "Name");
        profile->displayNameText = ui::MakeText(world.engine, canvas, "displayNameText", Layout::Stretch(), "");
    });
    world.Frames(1);
    return *profile;
}

TEST(ProfileDetailTest, TheNameIsStoredWhenEditingEndsAndShownNextVisit) {
    test::TestWorld world;
    ProfileDetail& first = BuildName(world);
    EXPECT_EQ(first.displayNameText->text, "");
    ASSERT_TRUE(first.inputField->SetTextAndEndEdit("Ace"));
    EXPECT_EQ(world.prefs().GetString(keys::kPlayerName), "Ace");
    EXPECT_EQ(first.displayNameText->text, "Ace");
    // From here on first must not be used. The frame lets the destruction finish before a second
    // canvas with the same names is built.
    world.engine.Destroy(first.gameObject());
    world.Frames(1);

    ProfileDetail& second = BuildName(world);
    EXPECT_EQ(second.displayNameText->text, "Ace");
    EXPECT_EQ(second.inputField->text(), "Ace");
    second.inputField->SetTextAndEndEdit("");  // an empty name is a name too
    EXPECT_TRUE(world.prefs().HasKey(keys::kPlayerName));
    // The fallback "x" would come back if the key were missing, so getting an empty string proves
    // that the empty name itself was stored.
    EXPECT_EQ(world.prefs().GetString(keys::kPlayerName, "x"), "");
}

// Four avatars; the third has no selection mark.
class AvatarTest : public ::testing::Test {
protected:
    // Builds either kind of row from the same four buttons. The constexpr branches fill the fields
    // used by ProfileSelection alone and are not compiled for the other type.
    template <class T>
    T& Build() {
        T* row = nullptr;
        world.engine.Construct([&] {
            GameObject& canvas = ui::MakeCanvas(world.engine, "Canvas");
            row = &canvas.AddComponent<T>();
            for (int i = 0; i < 4; ++i) {
                Button& button =
                    ui::MakeButton(world.engine, canvas, "profileButtons" + std::to_string(i), Layout::Stretch(), "");
                // Each button gets its own sprite name, so a test can tell which avatar's picture
                // was copied to the main menu image.
                button.gameObject().GetComponent<Image>()->sprite = "avatar" + std::to_string(i);
                row->profileButtons.push_back(button);
                if constexpr (std::is_same_v<T, ProfileSelection>) {
                    row->profileImagesToShow.push_back(button.gameObject().GetComponent<Image>());
                }
                row->selectionIndicators.push_back(
                    i == 2 ? Ref<GameObject>()
                           : Ref<GameObject>(ui::MakeElement(world.engine, canvas, "mark", Layout::Stretch())));
            }
            if constexpr (std::is_same_v<T, ProfileSelection>) {
                // The picture starts as "none", which lets a test notice that nothing replaced it.
                row->mainMenuImage = ui::MakeImage(world.engine, canvas, "mainMenuImage", Layout::Stretch(), "none");
            }
        });
        world.Frames(1);
        return *row;
    }
    // An avatar without a mark counts as false, so the result always has one entry per avatar and
    // can be compared as a whole.
    static std::vector<bool> Marks(const std::vector<Ref<GameObject>>& marks) {
        std::vector<bool> out;
        for (const auto& m : marks) out.push_back(m && m->activeSelf());
        return out;
    }
    test::TestWorld world;
};

TEST_F(AvatarTest, PressingAnAvatarMarksItShowsItAndSavesIt) {
    ProfileSelection& row = Build<ProfileSelection>();
    EXPECT_TRUE(world.Logged("Profile loaded: 0"));
    // Goes through the button and not the handler, so this also proves that the row connected its
    // buttons at start.
    ASSERT_TRUE(row.profileButtons[3]->Click());
    EXPECT_EQ(Marks(row.selectionIndicators), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(row.mainMenuImage->sprite, "avatar3");
    EXPECT_EQ(world.prefs().GetInt(keys::kSelectedProfile), 3);
    EXPECT_TRUE(world.Logged("Profile saved: 3"));
    // the third avatar has no mark: choosing it shows none, yet its picture
    row.OnProfileButtonClicked(2);
    EXPECT_EQ(Marks(row.selectionIndicators), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(row.mainMenuImage->sprite, "avatar2");
}

TEST_F(AvatarTest, AStoredIndexOutsideTheListShowsNoMarkAndKeepsThePicture) {
    // With four avatars the valid indices are 0 to 3. An index of 9 must neither light a mark nor
    // read a sprite past the end of the list.
    world.prefs().SetInt(keys::kSelectedProfile, 9);
    ProfileSelection& row = Build<ProfileSelection>();
    EXPECT_EQ(Marks(row.selectionIndicators), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(row.mainMenuImage->sprite, "none");
}

TEST_F(AvatarTest, BothRowsShareTheStoredChoice) {
    world.prefs().SetInt(keys::kSelectedProfile, 1);
    SelectionManager& row = Build<SelectionManager>();
    // SelectionManager reads the same key that ProfileSelection writes, so the stored 1 lights the
    // second mark without a click.
    EXPECT_EQ(Marks(row.selectionIndicators), (std::vector<bool>{false, true, false, false}));
    row.OnProfileButtonClicked(0);
    EXPECT_EQ(world.prefs().GetInt(keys::kSelectedProfile), 0);
}

TEST(SelectorTest, ThePressedButtonIsEnlargedAndMarkedTheOthersReset) {
    test::TestWorld world;
    Selector* selector = nullptr;
    world.engine.Construct([&] {
        GameObject& canvas = ui::MakeCanvas(world.engine, "Canvas");
        selector = &canvas.AddComponent<Selector>();
        for (int i = 0; i < 3; ++i) {
            Button& button =
                ui::MakeButton(world.engine, canvas, "SelectButtons" + std::to_string(i), Layout::Stretch(), "");
            if (i != 1) ui::MakeElement(world.engine, button.gameObject(), "Mark", Layout::Stretch());  // 1 has none
            selector->SelectButtons.push_back(button);
        }
    });
    world.Frames(1);
    auto scale = [&](int i) { return selector->SelectButtons[static_cast<std::size_t>(i)]->transform().localScale(); };
    // Reads the first child of the button, so it is asked only about buttons 0 and 2, which were
    // given a Mark.
    auto marked = [&](int i) {
        return selector->SelectButtons[static_cast<std::size_t>(i)]
            ->transform()
            .children()[0]
            ->gameObject()
            .activeSelf();
    };
    EXPECT_FALSE(marked(0));  // deselected at start
    ASSERT_TRUE(selector->SelectButtons[2]->Click());
    EXPECT_EQ(scale(2), Vec3(1.1f));
    EXPECT_TRUE(marked(2));
    // Button 1 has no Mark, yet it must still grow, and button 2 must lose both its size and its
    // mark.
    selector->OnButtonClick(1);
    EXPECT_EQ(scale(1), Vec3(1.1f));
    EXPECT_EQ(scale(2), Vec3(1.0f));
    EXPECT_FALSE(marked(2));
    selector->SelectButtonByIndex(3);  // outside: nothing changes
    EXPECT_EQ(scale(1), Vec3(1.1f));
    // Selecting by index has the same effect as a press: button 0 grows and is marked while button
    // 1 shrinks back to 1.0.
    selector->SelectButtonByIndex(0);
    EXPECT_EQ(scale(0), Vec3(1.1f));
    EXPECT_TRUE(marked(0));
    EXPECT_EQ(scale(1), Vec3(1.0f));
}

}  // namespace
}  // namespace sky
