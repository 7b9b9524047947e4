#include "app/HeadlessDriver.h"

namespace sky {

// Walks the demo scene the way a player would, printing what it sees.
const std::string_view kDemoScript = R"(# Skyborne headless demo
load Demo
frames 1
expect scene "Demo"
print tree
press DemoPanel.OnPlus
press DemoPanel.OnPlus
press DemoPanel.OnPlus
expect text Canvas/Counter "Clicks: 3"
print DemoPanel.clicks
input Canvas/Name "Ace"
slider DemoPanel.OnVolume 0.5
wait 2
expect log "Demo: a second passed"
print prefs
press DemoPanel.OnOpenHangar
frames 1
expect scene "DemoHangar"
expect text Canvas/Title "Hangar"
)";

}  // namespace sky
