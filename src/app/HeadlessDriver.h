#pragma once

#include <functional>
#include <string_view>

#include "app/CommandLine.h"

namespace sky {

class Engine;

// Runs the game with no window and no sound device at a fixed frame rate: a
// script, the built-in demo, or the plain game until it quits or is interrupted.
// `eachFrame` runs after every frame (the frame watchdog's beat). Returns the
// process exit code.
int RunHeadless(Engine& engine, const CommandLine& options, const std::function<void()>& eachFrame = {});

// The demo a newcomer sees from ./play.sh with no display.
extern const std::string_view kDemoScript;

}  // namespace sky
