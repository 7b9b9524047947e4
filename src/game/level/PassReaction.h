#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sky {

class UIManager;

// What the player sees when a ring or a checkpoint counts: a "+1" rising from the
// middle of the screen and a short golden flash over the picture. It watches the
// level's checkpoint counter, so every way of counting one shows the same (the sound
// is the collector's own). Plays on real time: it is over before a pause could matter.
class PassReaction : public Component {
    SKY_COMPONENT(PassReaction)
public:
    static void Reflect(ClassBuilder<PassReaction>& c);

    static constexpr float kPopupSeconds = 1.2f;
    static constexpr float kFlashSeconds = 0.45f;
    static constexpr float kFlashAlpha = 0.35f;

    Ref<UIManager> ui;
    Ref<Text> popup;   // "+1"
    Ref<Image> flash;  // the whole screen, see-through
    int shownCount = 0;
    float age = 1e9f;  // seconds since the last count

    void Start() override;
    void Update() override;
};

}  // namespace sky
