#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace sky {

// On a dialog panel: shows `backdrop` (a full-screen translucent image just before the
// panel among its siblings) while the panel is live, so what lies behind the dialog is
// dimmed and takes no clicks. Follows the panel through OnEnable/OnDisable, whoever
// switches it.
class DialogBackdrop : public Component {
    SKY_COMPONENT(DialogBackdrop)
public:
    static void Reflect(ClassBuilder<DialogBackdrop>& c);

    Ref<GameObject> backdrop;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sky
