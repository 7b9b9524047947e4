/*
 * Fills a talent's panel from its value table, taking the stored talent level as the "before" row
 * and the row after it as "after". TextUpdate does the work, and unless fromclick is set it also
 * adds the next row's combat value to the stored total. It does not raise the level itself:
 * TalentController calls it before storing the new level, because afterwards the rows would be one
 * too far on.
 */
#include "game/progression/PanelValuesUpdate.h"

#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SavedProgress.h"

namespace sky {
namespace {

void Put(const Ref<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->text = std::move(value);
}

}  // namespace

void PanelValuesUpdate::Reflect(ClassBuilder<PanelValuesUpdate>& c) {
    c.Action("TextUpdate", &PanelValuesUpdate::TextUpdate);
    c.Action("SetBool", &PanelValuesUpdate::SetBool);
    c.Action("PlayAudio", &PanelValuesUpdate::PlayAudio);
    c.Action("View", &PanelValuesUpdate::View);
    c.Field("PrefsNo", &PanelValuesUpdate::PrefsNo);
    c.Field("rankText", &PanelValuesUpdate::rankText);
    c.Field("Level_text_B", &PanelValuesUpdate::Level_text_B);
    c.Field("Power_text_B", &PanelValuesUpdate::Power_text_B);
    c.Field("CombatLevel_text_B", &PanelValuesUpdate::CombatLevel_text_B);
    c.Field("Level_text_Update", &PanelValuesUpdate::Level_text_Update);
    c.Field("Power_text_Update", &PanelValuesUpdate::Power_text_Update);
    c.Field("CombatLevel_text_Update", &PanelValuesUpdate::CombatLevel_text_Update);
    c.Field("fromclick", &PanelValuesUpdate::fromclick);
}

void PanelValuesUpdate::TextUpdate() {
    PreferencesStore& prefs = engine().prefs();
    const int level = prefs.GetInt(keys::TalentLevelNumber(PrefsNo), 0);
    const int count = static_cast<int>(MyData.size());
    if (level >= 0 && level < count) {
        const Data& before = MyData[static_cast<std::size_t>(level)];
        Put(Level_text_B, std::to_string(before.Level));
        Put(Power_text_B, std::to_string(before.Power) + "%");
        Put(CombatLevel_text_B, std::to_string(before.Combat));
    }
    // A talent at its top level has no "after": the panel shows it as it is.
    const bool hasNext = level >= -1 && level < count - 1;
    // Guards the index level + 1. With six rows, level 4 still reads row 5, while level 5 gets
    // MAX. A stored -1 has no "before" row but can still show row 0 as "after".
    if (hasNext) {
        const Data& after = MyData[static_cast<std::size_t>(level + 1)];
        Put(Level_text_Update, std::to_string(after.Level));
        Put(Power_text_Update, std::to_string(after.Power) + "%");
        Put(CombatLevel_text_Update, "+" + std::to_string(after.Combat));
    } else {
        Put(Level_text_Update, "MAX");
        Put(Power_text_Update, "");
        Put(CombatLevel_text_Update, "");
    }
    if (!fromclick && hasNext) {
        // Each pass through here adds the gain again, so a draw must call TextUpdate just once.
        const int combat = AddToStoredInt(prefs, keys::kCombatVal, MyData[static_cast<std::size_t>(level + 1)].Combat);
        engine().log().Info("Not from CLikre");
        Put(rankText, std::to_string(combat));
    }
    engine().log().Info("IN text update func");
}

void PanelValuesUpdate::PlayAudio() {
    if (AudioSource* a = arrowAudio.Get()) a->Play();
}

void PanelValuesUpdate::View() {
    // Has to come before TextUpdate, or a mere look would raise the combat total. The flag stays
    // set until SetBool(false).
    SetBool(true);
    gameObject().SetActive(true);
    TextUpdate();
}

}  // namespace sky
