/*
 * Runs a row of avatar buttons whose choice is stored and whose picture is copied to another
 * image. Start loads the index, wires the buttons and draws; a click then sets the index, redraws
 * and saves. These steps share selectedProfileIndex, so it must be set before drawing or saving.
 */
#include "game/menus/ProfileSelection.h"

#include "game/menus/ProfileChoice.h"

namespace sky {

void ProfileSelection::Reflect(ClassBuilder<ProfileSelection>& c) {
    c.Action("OnProfileButtonClicked", &ProfileSelection::OnProfileButtonClicked);
    c.Action("LoadSelectedProfile", &ProfileSelection::LoadSelectedProfile);
    c.Action("SaveSelectedProfile", &ProfileSelection::SaveSelectedProfile);
    c.Action("UpdateProfileSelection", &ProfileSelection::UpdateProfileSelection);
    c.Field("profileButtons", &ProfileSelection::profileButtons);
    c.Field("profileImagesToShow", &ProfileSelection::profileImagesToShow);
    c.Field("selectionIndicators", &ProfileSelection::selectionIndicators);
    c.Field("mainMenuImage", &ProfileSelection::mainMenuImage);
    c.Field("selectedProfileIndex", &ProfileSelection::selectedProfileIndex);
}

void ProfileSelection::Start() {
    LoadSelectedProfile();
    profile::WireButtons(*this, profileButtons);
    UpdateProfileSelection();
}

void ProfileSelection::OnProfileButtonClicked(int index) {
    selectedProfileIndex = index;
    UpdateProfileSelection();
    SaveSelectedProfile();
}

void ProfileSelection::LoadSelectedProfile() { selectedProfileIndex = profile::Load(engine()); }
void ProfileSelection::SaveSelectedProfile() { profile::Save(engine(), selectedProfileIndex); }

void ProfileSelection::UpdateProfileSelection() {
    // The marks follow the index even when it has no picture, because the range check comes
    // afterwards. With index 5 and three pictures, the main image keeps its earlier look.
    profile::ShowMark(selectionIndicators, selectedProfileIndex);
    const int i = selectedProfileIndex;
    if (i < 0 || static_cast<std::size_t>(i) >= profileImagesToShow.size()) return;
    Image* picture = profileImagesToShow[static_cast<std::size_t>(i)].Get();
    if (picture && mainMenuImage) {
        // Copied by value at this moment; a later change to the row's picture shows only after the
        // next update.
        mainMenuImage->sprite = picture->sprite;
        mainMenuImage->color = picture->color;
    }
}

}  // namespace sky
