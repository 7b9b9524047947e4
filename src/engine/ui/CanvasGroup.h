#pragma once

#include "engine/core/Component.h"

namespace sky {

// Fades and gates a whole subtree: its alpha multiplies every graphic below, and
// controls below are not interactable / not hit while the flags are off.
class CanvasGroup : public Component {
    SKY_COMPONENT(CanvasGroup)
public:
    static void Reflect(ClassBuilder<CanvasGroup>& c);

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace sky
