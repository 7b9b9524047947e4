#pragma once

#include "engine/core/Engine.h"

namespace sky {

// A talent button's lock overlay: keeps the button shut and itself shown until the
// talent has won its first level ("HighlighterUnlocked" + n).
class HighlighterLockCheck : public Component {
    SKY_COMPONENT(HighlighterLockCheck)
public:
    static void Reflect(ClassBuilder<HighlighterLockCheck>& c);

    int prefsnumber = 0;

    void Start() override;
};

}  // namespace sky
