#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace sky {

// A coin display: shows the balance on its text and pays into it.
class CoinsManager : public Component {
    SKY_COMPONENT(CoinsManager)
public:
    static void Reflect(ClassBuilder<CoinsManager>& c);

    Ref<Text> coinsText;

    void OnEnable() override;
    // Adds amount to "Points", stores it and shows the new balance.
    void updateCoins(int amount);

private:
    void Show();
};

}  // namespace sky
