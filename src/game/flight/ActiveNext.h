#pragma once

#include "engine/core/Engine.h"

namespace sky {

// On each checkpoint of a chain: the checkpoint it reveals once it is collected.
class ActiveNext : public Component {
    SKY_COMPONENT(ActiveNext)
public:
    static void Reflect(ClassBuilder<ActiveNext>& c);

    Ref<GameObject> nextObj;  // empty at the end of a chain

    void ActivateNext();
};

}  // namespace sky
