/*
 * Activates entries 0 to 2 at start, passing over empty ones; later entries keep the state they
 * had.
 */
#include "game/flight/MissionRingsopen.h"

namespace sky {

void MissionRingsopen::Reflect(ClassBuilder<MissionRingsopen>& c) {
    c.Field("MissionRingstoShow", &MissionRingsopen::MissionRingstoShow);
}

void MissionRingsopen::Start() {
    for (std::size_t i = 0; i < 3 && i < MissionRingstoShow.size(); ++i) {
        if (MissionRingstoShow[i]) MissionRingstoShow[i]->SetActive(true);
    }
}

}  // namespace sky
