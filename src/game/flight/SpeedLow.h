#pragma once

#include "engine/core/Engine.h"

namespace sky {

class Collider;

// A speed zone that retunes the three named airliners' arcade controllers slower; the values stay until another zone
// changes them.
class SpeedLow : public Component {
    SKY_COMPONENT(SpeedLow)
public:
    static void Reflect(ClassBuilder<SpeedLow>& c);

    bool once = false;  // set when the zone first becomes active, and it stays set

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sky
