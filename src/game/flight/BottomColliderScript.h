#pragma once

#include "engine/core/Engine.h"

namespace sky {

// Marks the ground's crash surface; the aircraft's airspace guard crashes on it.
class BottomColliderScript : public Component {
    SKY_COMPONENT(BottomColliderScript)
public:
    static void Reflect(ClassBuilder<BottomColliderScript>& c);
};

}  // namespace sky
