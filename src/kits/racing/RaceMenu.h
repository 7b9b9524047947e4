#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sky {

// The racing kit's menu: the mode and environment chosen for the next race (the
// selection buttons under the shop's buy buttons), the balance, and the ways out.
class RaceMenu : public Component {
    SKY_COMPONENT(RaceMenu)
public:
    static void Reflect(ClassBuilder<RaceMenu>& c);

    std::vector<Ref<Image>> modeCards;  // highlighted when chosen
    std::vector<Ref<Image>> environmentCards;
    Ref<Text> balance;
    Ref<Text> choice;  // "ONE WAY - DAY"
    Color idle = Color::Hex(0x2E4260FF);
    Color chosen = Color::Hex(0x3C7DD9FF);
    int selectedMode = 0;
    int selectedEnvironment = 0;

    void SelectMode(int mode);
    void SelectEnvironment(int environment);
    void StartRace();
    void BackToMainMenu();

    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    int shownBalance_ = -1;
};

}  // namespace sky
