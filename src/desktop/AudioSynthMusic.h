#pragma once

#include <string_view>

#include "desktop/AudioSynthDsp.h"

namespace sky::desktop {

// The three pieces a player chooses between and the two level-end jingles: a
// melody over chords and a bass line. A piece is rendered round its own end, so the
// tails of its last notes are the first thing each repeat hears; empty for a name
// that is not music.
dsp::Buffer SynthesizeMusic(std::string_view name, int rate, float seconds);

}  // namespace sky::desktop
