/*
 * Has the main menu, when there is one, run PlanUnlockCheck at Start.
 */
#include "game/menus/checkallplane.h"

#include "game/menus/MainMenu.h"

namespace sky {

void checkallplane::Start() {
    if (MainMenu* menu = MainMenu::Of(engine())) menu->PlanUnlockCheck();
}

}  // namespace sky
