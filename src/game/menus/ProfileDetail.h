#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace sky {

// The player's name: typed into the field, shown in the text, saved at once.
class ProfileDetail : public Component {
    SKY_COMPONENT(ProfileDetail)
public:
    static void Reflect(ClassBuilder<ProfileDetail>& c);

    Ref<InputField> inputField;
    Ref<Text> displayNameText;
    std::string playerNameKey = "PlayerName";

    void UpdatePlayerName(const std::string& newName);
    // Shows the stored name in both places (nothing when no name is stored).
    void ShowStoredName();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace sky
