#pragma once

#include "game/racing/RacingShop.h"

namespace sky {

// The racing menu's shop of racing modes: item i is bought under "ModeHR" + i.
class ModeSelectionHR : public RacingShop {
    SKY_COMPONENT(ModeSelectionHR)
public:
    static void Reflect(ClassBuilder<ModeSelectionHR>& c) { c.Inherits<RacingShop>(); }

protected:
    std::string ItemKey(int index) const override;
};

}  // namespace sky
