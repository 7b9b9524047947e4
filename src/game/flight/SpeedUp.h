#pragma once

#include "engine/core/Engine.h"

namespace sky {

class Collider;

// A speed zone that retunes the three named airliners' arcade controllers faster; the values stay until another zone
// changes them.
class SpeedUp : public Component {
    SKY_COMPONENT(SpeedUp)
public:
    static void Reflect(ClassBuilder<SpeedUp>& c);

    bool once = false;  // set when the zone first becomes active, and it stays set

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sky
