#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace sky {

// The values of one talent level: the number shown, the power in percent and the
// combat value gained by reaching it.
struct Data {
    int Level = 0;
    int Power = 0;
    int Combat = 0;
};

// A talent's information panel: its values before and after the next level. Shown
// by a draw it credits the gained combat value; opened by the player's own click
// (`fromclick`) it only shows.
class PanelValuesUpdate : public Component {
    SKY_COMPONENT(PanelValuesUpdate)
public:
    static void Reflect(ClassBuilder<PanelValuesUpdate>& c);

    std::vector<Data> MyData;  // by talent level 0..5
    int PrefsNo = 0;
    Ref<Text> rankText;
    Ref<Text> Level_text_B, Power_text_B, CombatLevel_text_B;
    Ref<Text> Level_text_Update, Power_text_Update, CombatLevel_text_Update;
    bool fromclick = false;
    Ref<AudioSource> arrowAudio;

    void TextUpdate();
    void SetBool(bool value) { fromclick = value; }
    void PlayAudio();
    // The player's own look at the panel: shows the values without crediting them.
    void View();
};

}  // namespace sky
