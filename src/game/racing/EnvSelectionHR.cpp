/*
 * Gives RacingShop the key that marks an environment as bought.
 */
#include "game/racing/EnvSelectionHR.h"

#include "game/core/PrefsKeys.h"

namespace sky {

std::string EnvSelectionHR::ItemKey(int index) const { return keys::EnvHR(index); }

}  // namespace sky
