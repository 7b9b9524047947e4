#pragma once

#include "engine/core/Engine.h"

namespace sky {

class Collider;

// On the open-world aircraft: flying through a mission's balloon or donut counts it
// (the objective line first shows the count before it), pays 30 coins, shows its
// burst and switches its collider off; the object itself stays in view.
class baloonscollision : public Component {
    SKY_COMPONENT(baloonscollision)
public:
    static void Reflect(ClassBuilder<baloonscollision>& c);

    Ref<Collider> col;  // the collider whose object OFFoBJ hides

    void OnTriggerEnter(Collider& other) override;
    void OFFoBJ();
};

}  // namespace sky
