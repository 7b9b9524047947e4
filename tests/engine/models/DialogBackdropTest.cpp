/*
 * Checks the backdrop that MakeBackdrop puts behind a dialog: its place among the siblings, the
 * clicks it takes, and whether it shows and hides together with the dialog. The tests probe fixed
 * points on a 1920x1080 screen and compare the button found there with the ones built in SetUp.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiQuery.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

// A screen with a button, a dialog over it and a later notice: the dialog's backdrop
// lies just under the dialog, dims and blocks what is behind, and follows the dialog
// however it is switched.
class DialogBackdropTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine& e = world.engine;
        GameObject& canvas = ui::MakeCanvas(e, "Canvas");
        // The screen's centre is (960, 540), so an offset of -600 puts this button at (360, 540),
        // the point the tests probe. It lies clear of the 600 wide dialog.
        behind = &ui::MakeButton(e, canvas, "Behind", Layout::Centered({-600, 0}, {200, 100}), "GO");
        dialog = &ui::MakePanel(e, canvas, "Dialog", Layout::Centered({0, 0}, {600, 400}), kBlack);
        inside = &ui::MakeButton(e, *dialog, "Inside", Layout::Centered({0, 0}, {200, 100}), "OK");
        later = &ui::MakePanel(e, canvas, "Later", Layout::At({1, 1}, {-100, -100}, {100, 100}), kBlack);
        dialog->SetActive(false);
        // Made last and for a dialog that is already hidden. The backdrop therefore has to be
        // slotted in among the existing siblings rather than appended, and must start out hidden.
        ui::MakeBackdrop(e, *dialog);
        world.Frames(1);
    }
    // Null when no button can be clicked at the point, for instance when a panel covers it.
    Button* At(Vec2 point) { return ui::ButtonAt(world.engine, point, Vec2{1920, 1080}); }
    // Sibling order runs from back to front; each name is followed by a space, the last one too.
    std::string Order() {
        std::string names;
        for (Transform* t : dialog->transform().parent()->children()) names += t->gameObject().name() + " ";
        return names;
    }

    TestWorld world;
    Button* behind = nullptr;
    Button* inside = nullptr;
    // The objects belong to the world; these pointers are filled in by SetUp.
    GameObject* dialog = nullptr;
    GameObject* later = nullptr;
};

TEST_F(DialogBackdropTest, LiesUnderTheDialogAndTakesTheClicksBehindIt) {
    EXPECT_EQ(Order(), "Behind DialogBackdrop Dialog Later ");
    EXPECT_EQ(At({360, 540}), behind) << "no backdrop while the dialog is hidden";
    dialog->SetActive(true);
    world.Frames(1);
    EXPECT_EQ(At({360, 540}), nullptr) << "the backdrop hides the button behind";
    EXPECT_EQ(At({960, 540}), inside);
    dialog->SetActive(false);
    EXPECT_EQ(At({360, 540}), behind);
}

TEST_F(DialogBackdropTest, AHiddenDialogKeepsItsBackdropHiddenThroughItsParentsSwitching) {
    GameObject& canvas = dialog->transform().parent()->gameObject();
    // Switching the parent off and on reactivates its children, and a backdrop that came up with
    // them would block the screen with no dialog to close.
    canvas.SetActive(false);
    canvas.SetActive(true);
    world.Frames(1);
    EXPECT_EQ(At({360, 540}), behind);
    dialog->SetActive(true);
    // The same switch with the dialog open: here the backdrop has to come back.
    canvas.SetActive(false);
    canvas.SetActive(true);
    world.Frames(1);
    EXPECT_EQ(At({360, 540}), nullptr);
}

}  // namespace
}  // namespace sky::test
