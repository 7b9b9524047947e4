#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace sky {

// The avatar row: one button and one selection mark per avatar; the choice is
// saved at once and its picture shown on the main panel.
class ProfileSelection : public Component {
    SKY_COMPONENT(ProfileSelection)
public:
    static void Reflect(ClassBuilder<ProfileSelection>& c);

    std::vector<Ref<Button>> profileButtons;
    std::vector<Ref<Image>> profileImagesToShow;
    std::vector<Ref<GameObject>> selectionIndicators;
    Ref<Image> mainMenuImage;
    int selectedProfileIndex = 0;

    void OnProfileButtonClicked(int index);
    void LoadSelectedProfile();
    void SaveSelectedProfile();
    void UpdateProfileSelection();

    void Start() override;
};

}  // namespace sky
