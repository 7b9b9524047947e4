#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sky {

// The main menu's panels: exactly one shows at a time. On the very first start of
// the game the player walks eleven setup panels, each step logged and passed
// through the loading panel, before the main panel.
class MMananger : public Component {
    SKY_COMPONENT(MMananger)
public:
    static constexpr float kLoadingSeconds = 4.0f;
    static void Reflect(ClassBuilder<MMananger>& c);

    Ref<GameObject> Loading_Panel;
    Ref<GameObject> NameCreation_Panel;
    Ref<GameObject> AgeSelection_Panel;
    Ref<GameObject> GenderSelection_Panel;
    Ref<GameObject> AvatarSelection_Panel;
    Ref<GameObject> ExperienceLevel_Panel;
    Ref<GameObject> DifficultySelection_Panel;
    Ref<GameObject> Graphics_Panel;
    Ref<GameObject> LanguageSelection_Panel;
    Ref<GameObject> CountrySelection_Panel;
    Ref<GameObject> Spin_Panel;
    Ref<GameObject> Reward_Panel;
    Ref<GameObject> MainMenu_Panel;

    std::vector<Ref<GameObject>> allPanels;

    void ActivatePanel(const Ref<GameObject>& panel);
    // The button form: the panel by its object name.
    void ActivatePanelNamed(const std::string& panelName);
    void ShowNextPanelAfterLoading(Ref<GameObject> nextPanel, bool showAd);

    void OnNameCreationNext();
    void OnAgeSelectionNext();
    void OnGenderSelectionNext();
    void OnAvatarSelectionNext();
    void OnExperienceLevelNext();
    void OnDifficultySelectionNext();
    void OnGraphicsNext();
    void OnLanguageSelectionNext();
    void OnCountrySelectionNext();
    void OnSpinNext();
    void OnRewardNext();

    void ShowAd();
    void Loadscene();

    void Start() override;

private:
    void Step(const std::string& event, const Ref<GameObject>& nextPanel, bool showAd);
    Routine NextPanelAfterLoading(Ref<GameObject> nextPanel, bool showAd);
};

}  // namespace sky
