#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/UiBuilder.h"
#include "game/level/HudReadout.h"

namespace sky {
class ObjectiveGuide;
}

namespace sky::levels {

// One dial of the cockpit, drawn by the game: a round face with major and minor ticks
// and their numerals, a needle over `readout`'s number, and the caption and read-out
// under the face, clear of the needle's sweep. `rule` is the read-out's ("speed",
// "altitude", "heading"); `layout` places the face. Returns the dial; the caption and
// the read-out's text are to be placed with DialCaptionLayout and DialReadoutLayout.
GameObject& BuildDial(Engine& engine, GameObject& parent, const char* rule, const Layout& layout, HudReadout& readout);
// Under a dial of `layout`, in the dial's parent.
Layout DialCaptionLayout(const Layout& dial);
Layout DialReadoutLayout(const Layout& dial);

// The way to the next objective: the 3D arrow, the beam over the objective and the
// HUD marker (built in `canvas`, under what is made after it), run by an
// ObjectiveGuide.
ObjectiveGuide& BuildGuidance(Engine& engine, GameObject& canvas);

}  // namespace sky::levels
