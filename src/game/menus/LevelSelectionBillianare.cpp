#include "game/menus/LevelSelectionBillianare.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/menus/LevelLists.h"

namespace sky {

void LevelSelectionBillianare::Reflect(ClassBuilder<LevelSelectionBillianare>& c) {
    c.Action("SelectLevel", &LevelSelectionBillianare::SelectLevel);
    c.Action("BackToPlaneSelection", &LevelSelectionBillianare::BackToPlaneSelection);
    c.Field("LevelsMode6Buttons", &LevelSelectionBillianare::LevelsMode6Buttons);
    c.Field("loadingDialogue", &LevelSelectionBillianare::loadingDialogue);
    c.Field("myAudio", &LevelSelectionBillianare::myAudio);
    c.Field("unLockLevelsMode6", &LevelSelectionBillianare::unLockLevelsMode6);
}

void LevelSelectionBillianare::Start() {
    instance = this;
    if (!myAudio) myAudio = gameObject().GetComponent<AudioSource>();
    unLockLevelsMode6 = engine().prefs().GetInt(keys::kUnLockLevelsMode6, 0);
    levels::OpenFirst(LevelsMode6Buttons.Get(), 10);
    levels::OpenUpTo(LevelsMode6Buttons.Get(), unLockLevelsMode6);
}

void LevelSelectionBillianare::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void LevelSelectionBillianare::SelectLevel(int levelNumb) {
    // Reached with another mode stored (an old save, a stray scene load): no level
    // of this list belongs to it, so back to the menu without storing one.
    if (engine().prefs().GetInt(keys::kMode, 0) != kPrivateMode) {
        engine().scenes().LoadScene("MainMenu");
        return;
    }
    engine().prefs().SetInt(keys::kCurrentLevel, levelNumb);
    StartCoroutine(LoadAfterASecond("GamePlay"));
}

void LevelSelectionBillianare::BackToPlaneSelection() { StartCoroutine(LoadAfterASecond("BillinarePlaneSelection")); }

Routine LevelSelectionBillianare::LoadAfterASecond(const char* sceneName) {
    if (loadingDialogue) loadingDialogue->SetActive(true);
    co_await wait::Seconds(1.0);
    // The engine logs a scene it cannot load; the list stays usable.
    if (!engine().scenes().LoadScene(sceneName) && loadingDialogue) loadingDialogue->SetActive(false);
}

}  // namespace sky
