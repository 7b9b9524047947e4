#pragma once

#include "game/racing/RacingShop.h"

namespace sky {

// The racing menu's shop of racing environments: item i is bought under "EnvHR" + i.
class EnvSelectionHR : public RacingShop {
    SKY_COMPONENT(EnvSelectionHR)
public:
    static void Reflect(ClassBuilder<EnvSelectionHR>& c) { c.Inherits<RacingShop>(); }

protected:
    std::string ItemKey(int index) const override;
};

}  // namespace sky
