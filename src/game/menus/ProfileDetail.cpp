/*
 * Ties an input field and a label to one stored string. Start fills both from the preferences and
 * then listens for the end of editing. Each finished edit goes to the label and to storage, and
 * OnDestroy takes the listener off again.
 */
#include "game/menus/ProfileDetail.h"

#include <algorithm>

#include "engine/prefs/PreferencesStore.h"

namespace sky {

void ProfileDetail::Reflect(ClassBuilder<ProfileDetail>& c) {
    c.Action("UpdatePlayerName", &ProfileDetail::UpdatePlayerName);
    c.Action("ShowStoredName", &ProfileDetail::ShowStoredName);
    c.Field("inputField", &ProfileDetail::inputField);
    c.Field("displayNameText", &ProfileDetail::displayNameText);
    c.Field("playerNameKey", &ProfileDetail::playerNameKey);
}

void ProfileDetail::Start() {
    ShowStoredName();
    // Bound after the stored name is filled in, so that first SetText cannot come back through
    // this binding as an edit.
    if (inputField) inputField->onEndEdit.push_back(Bind(*this, "UpdatePlayerName"));
}

void ProfileDetail::OnDestroy() {
    if (!inputField) return;
    auto& list = inputField->onEndEdit;
    // Drops the bindings that target this component; other listeners stay, in their order.
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](const ActionBinding& b) { return b.target.Get() == this; }),
        list.end());
}

void ProfileDetail::ShowStoredName() {
    PreferencesStore& prefs = engine().prefs();
    if (!prefs.HasKey(playerNameKey)) return;
    const std::string name = prefs.GetString(playerNameKey);
    if (displayNameText) displayNameText->text = name;
    if (inputField) inputField->SetText(name);
}

void ProfileDetail::UpdatePlayerName(const std::string& newName) {
    if (displayNameText) displayNameText->text = newName;
    engine().prefs().SetString(playerNameKey, newName);
    engine().prefs().Flush();
}

}  // namespace sky
