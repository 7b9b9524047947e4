#pragma once

#include "engine/core/Engine.h"

namespace sky {

// On each balloon or donut: collecting it shows its burst and lowers the count of
// its mission on the level controller.
class ondestroy : public Component {
    SKY_COMPONENT(ondestroy)
public:
    static void Reflect(ClassBuilder<ondestroy>& c);

    Ref<GameObject> bom;  // the burst, hidden until the object is collected

    void playpart();   // mission 1
    void playpart2();  // mission 2
    void playpart3();  // mission 3

private:
    void Burst(int mission);  // 1..3
};

}  // namespace sky
