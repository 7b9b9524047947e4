/*
 * Shows one panel at a time and chains the setup panels into a fixed sequence. Start builds the
 * panel list that the switching code walks and picks the first panel from a saved flag. Each Next
 * action goes through Step, which logs an event and starts a coroutine; that shows the loading
 * panel, waits, may ask for an ad and then shows the panel that follows. What the player picks on
 * a panel is neither read nor stored here.
 */
#include "game/menus/MMananger.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "kits/ads/AdsManager.h"
#include "kits/analytics/Analytics.h"

namespace sky {

void MMananger::Reflect(ClassBuilder<MMananger>& c) {
    c.Action("ActivatePanel", &MMananger::ActivatePanelNamed);
    c.Action("OnNameCreationNext", &MMananger::OnNameCreationNext);
    c.Action("OnAgeSelectionNext", &MMananger::OnAgeSelectionNext);
    c.Action("OnGenderSelectionNext", &MMananger::OnGenderSelectionNext);
    c.Action("OnAvatarSelectionNext", &MMananger::OnAvatarSelectionNext);
    c.Action("OnExperienceLevelNext", &MMananger::OnExperienceLevelNext);
    c.Action("OnDifficultySelectionNext", &MMananger::OnDifficultySelectionNext);
    c.Action("OnGraphicsNext", &MMananger::OnGraphicsNext);
    c.Action("OnLanguageSelectionNext", &MMananger::OnLanguageSelectionNext);
    c.Action("OnCountrySelectionNext", &MMananger::OnCountrySelectionNext);
    c.Action("OnSpinNext", &MMananger::OnSpinNext);
    c.Action("OnRewardNext", &MMananger::OnRewardNext);
    c.Action("ShowAd", &MMananger::ShowAd);
    c.Action("Loadscene", &MMananger::Loadscene);
    c.Field("Loading_Panel", &MMananger::Loading_Panel);
    c.Field("NameCreation_Panel", &MMananger::NameCreation_Panel);
    c.Field("AgeSelection_Panel", &MMananger::AgeSelection_Panel);
    c.Field("GenderSelection_Panel", &MMananger::GenderSelection_Panel);
    c.Field("AvatarSelection_Panel", &MMananger::AvatarSelection_Panel);
    c.Field("ExperienceLevel_Panel", &MMananger::ExperienceLevel_Panel);
    c.Field("DifficultySelection_Panel", &MMananger::DifficultySelection_Panel);
    c.Field("Graphics_Panel", &MMananger::Graphics_Panel);
    c.Field("LanguageSelection_Panel", &MMananger::LanguageSelection_Panel);
    c.Field("CountrySelection_Panel", &MMananger::CountrySelection_Panel);
    c.Field("Spin_Panel", &MMananger::Spin_Panel);
    c.Field("Reward_Panel", &MMananger::Reward_Panel);
    c.Field("MainMenu_Panel", &MMananger::MainMenu_Panel);
    c.Field("allPanels", &MMananger::allPanels);
}

void MMananger::Start() {
    engine().log().Info("MMananger Start() called.");
    // Replaces whatever the scene put into allPanels, so a panel added to the class must be listed
    // here too, or ActivatePanel will not switch it.
    allPanels = {Loading_Panel,
                 NameCreation_Panel,
                 AgeSelection_Panel,
                 GenderSelection_Panel,
                 AvatarSelection_Panel,
                 ExperienceLevel_Panel,
                 DifficultySelection_Panel,
                 Graphics_Panel,
                 LanguageSelection_Panel,
                 CountrySelection_Panel,
                 Spin_Panel,
                 Reward_Panel,
                 MainMenu_Panel};
    for (const Ref<GameObject>& panel : allPanels) {
        if (panel) panel->SetActive(false);
    }
    PreferencesStore& prefs = engine().prefs();
    if (prefs.GetInt(keys::kFirstTimeKey, 0) == 0) {
        // Saved before the first panel shows: leaving mid-way never repeats the sequence.
        prefs.SetInt(keys::kFirstTimeKey, 1);
        prefs.Flush();
        ActivatePanel(NameCreation_Panel);
    } else {
        ActivatePanel(MainMenu_Panel);
    }
}

// Compares objects, not names. A null panel, or one outside allPanels, matches no entry, so every
// listed panel ends up hidden.
void MMananger::ActivatePanel(const Ref<GameObject>& panel) {
    GameObject* wanted = panel.Get();
    for (const Ref<GameObject>& entry : allPanels) {
        if (GameObject* object = entry.Get()) object->SetActive(object == wanted);
    }
}

// The scan does not stop at a match, so of two panels with the same name the later one wins. An
// unknown name leaves found empty, and ActivatePanel then hides all listed panels.
void MMananger::ActivatePanelNamed(const std::string& panelName) {
    Ref<GameObject> found;
    for (const Ref<GameObject>& entry : allPanels) {
        if (entry && entry->name() == panelName) found = entry;
    }
    ActivatePanel(found);
}

void MMananger::ShowNextPanelAfterLoading(Ref<GameObject> nextPanel, bool showAd) {
    StartCoroutine(NextPanelAfterLoading(std::move(nextPanel), showAd));
}

// Takes the panel by value because the coroutine outlives the call that started it. Without a
// loading panel the wait is skipped as well; with one, the eleven setup steps add up to 11 times
// 4, or 44 seconds.
Routine MMananger::NextPanelAfterLoading(Ref<GameObject> nextPanel, bool showAd) {
    if (Loading_Panel) {
        ActivatePanel(Loading_Panel);
        co_await wait::Seconds(kLoadingSeconds);
    }
    // The ad is requested while the loading panel is still up, and the coroutine does not wait for
    // it to end.
    if (showAd) ShowAd();
    ActivatePanel(nextPanel);
}

// The event is logged at the click, before the loading wait, so quitting during loading still
// counts the step as done.
void MMananger::Step(const std::string& event, const Ref<GameObject>& nextPanel, bool showAd) {
    AnalyticsEvent(engine(), event);
    ShowNextPanelAfterLoading(nextPanel, showAd);
}

// Every second step asks for an ad, starting with the name: six of the eleven. These lines also
// set the panel order, so inserting a panel means changing the step before it too.
void MMananger::OnNameCreationNext() { Step("name_created", AgeSelection_Panel, true); }
void MMananger::OnAgeSelectionNext() { Step("age_selected", GenderSelection_Panel, false); }
void MMananger::OnGenderSelectionNext() { Step("gender_selected", AvatarSelection_Panel, true); }
void MMananger::OnAvatarSelectionNext() { Step("avatar_selected", ExperienceLevel_Panel, false); }
void MMananger::OnExperienceLevelNext() { Step("experience_level_selected", DifficultySelection_Panel, true); }
void MMananger::OnDifficultySelectionNext() { Step("difficulty_selected", Graphics_Panel, false); }
void MMananger::OnGraphicsNext() { Step("graphics_selected", LanguageSelection_Panel, true); }
void MMananger::OnLanguageSelectionNext() { Step("language_selected", CountrySelection_Panel, false); }
void MMananger::OnCountrySelectionNext() { Step("country_selected", Spin_Panel, true); }
void MMananger::OnSpinNext() { Step("spin_clicked", Reward_Panel, false); }
void MMananger::OnRewardNext() { Step("reward_clicked", MainMenu_Panel, true); }

void MMananger::ShowAd() {
    if (AdsManager* ads = AdsManager::Of(engine())) ads->ShowInterstitial();
}

void MMananger::Loadscene() { engine().scenes().LoadScene("MainMenu"); }

}  // namespace sky
