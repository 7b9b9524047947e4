#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace sky {

// The private-aircraft level selection: its ten levels, and the way back to its
// plane selection.
class LevelSelectionBillianare : public Component {
    SKY_COMPONENT(LevelSelectionBillianare)
public:
    static constexpr int kPrivateMode = 6;
    static void Reflect(ClassBuilder<LevelSelectionBillianare>& c);

    static inline Ref<LevelSelectionBillianare> instance;

    Ref<GameObject> LevelsMode6Buttons;
    Ref<GameObject> loadingDialogue;
    Ref<AudioSource> myAudio;
    int unLockLevelsMode6 = 0;

    void SelectLevel(int levelNumb);
    void BackToPlaneSelection();

    void Start() override;
    void OnDestroy() override;

private:
    Routine LoadAfterASecond(const char* sceneName);
};

}  // namespace sky
