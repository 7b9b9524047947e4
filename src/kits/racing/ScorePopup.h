#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace sky {

// The race's score pop-up: "+N" rises over the car and fades in a second. The
// kit keeps the one current pop-up.
class ScorePopup : public Component {
    SKY_COMPONENT(ScorePopup)
public:
    static void Reflect(ClassBuilder<ScorePopup>& c);

    static inline Ref<ScorePopup> Current;

    Ref<Text> label;
    float showFor = 1.0f;
    float rise = 120.0f;  // canvas units over showFor
    int lastShown = 0;

    void Show(int points);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    float left_ = 0.0f;
    Vec2 home_{0.0f};
};

}  // namespace sky
