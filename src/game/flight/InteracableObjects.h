#pragma once

#include "engine/core/Engine.h"

namespace sky {

class Collider;

// The boarding zone of a parked open-world aircraft: the pilot walking in offers
// BOARD for that aircraft; anything else coming in takes the enter button away.
class InteracableObjects : public Component {
    SKY_COMPONENT(InteracableObjects)
public:
    static void Reflect(ClassBuilder<InteracableObjects>& c);

    int selectedDummyPlane = 0;  // the level controller's parked-plane slot, 0..4

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace sky
