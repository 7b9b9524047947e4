/*
 * Switches on one entry of planeImage at start, picked by the stored index, and loads the menu
 * scene on request. It turns no other entry off.
 */
#include "game/flight/planehandlerscript.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"

namespace sky {

void planehandlerscript::Reflect(ClassBuilder<planehandlerscript>& c) {
    c.Action("GoMainMenu", &planehandlerscript::GoMainMenu);
    c.Field("planeImage", &planehandlerscript::planeImage);
}

void planehandlerscript::Start() {
    int p = engine().prefs().GetInt(keys::kPlan, 0);
    // The list can be shorter than kPictures, so both limits count: with 10 entries, index 12 also
    // falls back to 0.
    if (p < 0 || p >= kPictures || p >= static_cast<int>(planeImage.size())) {
        // A stored index from elsewhere must not leave the player an empty page.
        engine().log().Error("planehandlerscript: \"plan\" " + std::to_string(p) + " is no picture; showing picture 0");
        p = 0;
    }
    if (GameObject* picture = planeImage.empty() ? nullptr : planeImage[static_cast<std::size_t>(p)].Get()) {
        picture->SetActive(true);
    }
}

void planehandlerscript::GoMainMenu() { engine().scenes().LoadScene("MainMenu"); }

}  // namespace sky
