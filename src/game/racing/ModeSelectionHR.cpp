/*
 * Gives RacingShop the key that marks a mode as bought.
 */
#include "game/racing/ModeSelectionHR.h"

#include "game/core/PrefsKeys.h"

namespace sky {

std::string ModeSelectionHR::ItemKey(int index) const { return keys::ModeHR(index); }

}  // namespace sky
