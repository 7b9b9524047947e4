#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sky {

// The racing kit's menu: the mode and environment chosen for the next race (the
// selection buttons under the shop's buy buttons), the balance, and the ways out.
// Without a pointer: left and right (arrows, A/D, the stick) move along a row of
// cards, up and down between the rows, and Enter or A takes the card in focus (a
// locked one opens its purchase) or, on a chosen one, starts the race. Nothing is
// taken while one of `modals` is open; the shop's panels answer Enter themselves.
class RaceMenu : public Component {
    SKY_COMPONENT(RaceMenu)
public:
    static void Reflect(ClassBuilder<RaceMenu>& c);

    std::vector<Ref<Image>> modeCards;  // highlighted when chosen
    std::vector<Ref<Image>> environmentCards;
    std::vector<Ref<GameObject>> modals;  // the shop's panels
    Ref<Image> focusMark;                 // the frame round the card in focus
    int focusRow = 0;                     // 0 the modes, 1 the environments
    int focusCard = 0;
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
    void LateUpdate() override;

private:
    void Refresh();
    void MoveFocus(int dx, int dy);
    void TakeFocused();
    std::vector<Ref<Image>>& Row() { return focusRow == 0 ? modeCards : environmentCards; }
    bool modalOpen_ = false;
    float lastX_ = 0.0f;
    float lastY_ = 0.0f;
    int shownBalance_ = -1;
};

}  // namespace sky
