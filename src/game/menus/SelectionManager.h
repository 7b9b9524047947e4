#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

namespace sky {

// An avatar row with its selection marks, without the main panel's picture.
class SelectionManager : public Component {
    SKY_COMPONENT(SelectionManager)
public:
    static void Reflect(ClassBuilder<SelectionManager>& c);

    std::vector<Ref<Button>> profileButtons;
    std::vector<Ref<GameObject>> selectionIndicators;
    int selectedProfileIndex = 0;

    void OnProfileButtonClicked(int index);
    void LoadSelectedProfile();
    void SaveSelectedProfile();
    void UpdateProfileSelection();

    void Start() override;
};

}  // namespace sky
