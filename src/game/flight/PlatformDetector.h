#pragma once

#include "engine/core/Engine.h"

namespace sky {

class Collider;

// On the pilot on foot: standing on a "RideOut" spot shows the screens' leave prompt.
class PlatformDetector : public Component {
    SKY_COMPONENT(PlatformDetector)
public:
    static void Reflect(ClassBuilder<PlatformDetector>& c);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace sky
