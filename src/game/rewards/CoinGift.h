#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace sky {

// A small coin present (the timed panel's items): adds to the balance at once and
// shows what was added.
class CoinGift : public Component {
    SKY_COMPONENT(CoinGift)
public:
    static void Reflect(ClassBuilder<CoinGift>& c);

    Ref<Text> messageText;  // optional

    void Give(int coins);

    // Each showing of its panel starts without the last gift's line.
    void OnEnable() override;
};

}  // namespace sky
