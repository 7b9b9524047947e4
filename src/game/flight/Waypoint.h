#pragma once

#include "engine/core/Engine.h"

namespace sky {

// A point of a path: drawn while a level is built, hidden in play.
class Waypoint : public Component {
    SKY_COMPONENT(Waypoint)
public:
    static void Reflect(ClassBuilder<Waypoint>& c);

    void Start() override;
};

}  // namespace sky
