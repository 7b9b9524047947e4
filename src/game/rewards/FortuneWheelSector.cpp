/*
 * Registers a wheel sector's value text, printed value and draw weight under the names of their
 * fields.
 */
#include "game/rewards/FortuneWheelSector.h"

namespace sky {

void FortuneWheelSector::Reflect(ClassBuilder<FortuneWheelSector>& c) {
    c.Field("ValueTextObject", &FortuneWheelSector::ValueTextObject);
    c.Field("RewardValue", &FortuneWheelSector::RewardValue);
    c.Field("Probability", &FortuneWheelSector::Probability);
}

}  // namespace sky
