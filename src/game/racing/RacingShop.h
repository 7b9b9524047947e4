#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sky {

// The racing menu's shop of one kind of item (modes or environments), bought with
// the game's coins; the two shops differ only in the key that marks an item bought.
class RacingShop : public Component {
    SKY_COMPONENT(RacingShop)
public:
    static void Reflect(ClassBuilder<RacingShop>& c);

    Ref<GameObject> NECPanel;
    Ref<GameObject> buypanel;
    std::vector<int> modePrices;
    std::vector<Ref<GameObject>> buyButtons;
    int currentCoins = 0;
    int index_ = 0;

    void onModeSelect(int index);
    void OnBuy();

    void OnEnable() override;

protected:
    // "ModeHR" + i or "EnvHR" + i.
    virtual std::string ItemKey(int index) const = 0;
};

}  // namespace sky
