#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace sky {

// In the colouring scene: shows the picture the level selection chose ("plan") and
// takes the player back to the main menu.
class planehandlerscript : public Component {
    SKY_COMPONENT(planehandlerscript)
public:
    static constexpr int kPictures = 15;
    static void Reflect(ClassBuilder<planehandlerscript>& c);

    std::vector<Ref<GameObject>> planeImage;  // by picture index

    void GoMainMenu();

    void Start() override;
};

}  // namespace sky
