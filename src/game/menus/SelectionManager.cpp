/*
 * Runs an avatar row with marks but no picture to copy. It works like ProfileSelection and reaches
 * the same stored index through profile::Load and profile::Save. Each component holds its own copy
 * in memory, so a click in one shows in the other only after that one loads and draws again.
 */
#include "game/menus/SelectionManager.h"

#include "game/menus/ProfileChoice.h"

namespace sky {

void SelectionManager::Reflect(ClassBuilder<SelectionManager>& c) {
    c.Action("OnProfileButtonClicked", &SelectionManager::OnProfileButtonClicked);
    c.Action("LoadSelectedProfile", &SelectionManager::LoadSelectedProfile);
    c.Action("SaveSelectedProfile", &SelectionManager::SaveSelectedProfile);
    c.Action("UpdateProfileSelection", &SelectionManager::UpdateProfileSelection);
    c.Field("profileButtons", &SelectionManager::profileButtons);
    c.Field("selectionIndicators", &SelectionManager::selectionIndicators);
    c.Field("selectedProfileIndex", &SelectionManager::selectedProfileIndex);
}

void SelectionManager::Start() {
    LoadSelectedProfile();
    profile::WireButtons(*this, profileButtons);
    UpdateProfileSelection();
}

// The index is the button's position in profileButtons, so selectionIndicators must list its marks
// in the same order.
void SelectionManager::OnProfileButtonClicked(int index) {
    selectedProfileIndex = index;
    UpdateProfileSelection();
    SaveSelectedProfile();
}

void SelectionManager::LoadSelectedProfile() { selectedProfileIndex = profile::Load(engine()); }
void SelectionManager::SaveSelectedProfile() { profile::Save(engine(), selectedProfileIndex); }
void SelectionManager::UpdateProfileSelection() { profile::ShowMark(selectionIndicators, selectedProfileIndex); }

}  // namespace sky
