#pragma once

namespace sky {

class Engine;

// The demo scenes, "Demo" and "DemoHangar".
void BuildDemoScene(Engine& engine);
void BuildDemoHangarScene(Engine& engine);

}  // namespace sky
