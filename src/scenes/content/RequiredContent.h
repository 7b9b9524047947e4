#pragma once

#include <string>

namespace sky::content {

// The content the game cannot start without: its aircraft and the menus' files
// (a broken level file only takes its own mode away). Every mistake found in them,
// one "file:line: field: problem" a line; empty when all of them load cleanly.
std::string RequiredContentProblems();

}  // namespace sky::content
