#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

namespace sky {

// A row of choice buttons: the pressed one is enlarged and its mark (first child)
// shown. Only on screen; nothing is stored.
class Selector : public Component {
    SKY_COMPONENT(Selector)
public:
    static void Reflect(ClassBuilder<Selector>& c);

    std::vector<Ref<Button>> SelectButtons;
    float selectedScale = 1.1f;
    float normalScale = 1.0f;

    void OnButtonClick(int index);
    void SelectButtonByIndex(int index);

    void Start() override;

private:
    void DeselectAll();
};

}  // namespace sky
