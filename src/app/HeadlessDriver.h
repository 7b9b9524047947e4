#pragma once

#include <string_view>

#include "app/CommandLine.h"

namespace sky {

class Engine;

// Runs the game with no window and no sound device at a fixed frame rate: a
// script, the built-in demo, or the plain game until it quits or is interrupted.
// Returns the process exit code.
int RunHeadless(Engine& engine, const CommandLine& options);

// The demo a newcomer sees from ./play.sh with no display.
extern const std::string_view kDemoScript;

}  // namespace sky
