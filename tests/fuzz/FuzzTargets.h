#pragma once

#include <string_view>

// The bodies of the fuzz targets. Each takes one input as raw bytes and returns
// normally for every input the game must survive; a fault aborts (a sanitizer
// report, or Require below). The same bodies run under libFuzzer and, file by
// file, in the replay test of the normal build.
namespace sky::fuzz {

// An automation script, parsed only.
void ScriptParserInput(std::string_view bytes);
// An automation script, run against a headless game with its real scenes.
void ScriptRunnerInput(std::string_view bytes);
// One content file: the first byte picks the kind (see ContentKinds), the rest is the file.
void ContentInput(std::string_view bytes);
// The bytes of prefs.sqlite3, opened, used and closed as the game does.
void PrefsInput(std::string_view bytes);
// A colouring page as the store keeps it, read for pages of several sizes.
void DrawingPageInput(std::string_view bytes);
// skyborne's arguments, separated by NUL bytes.
void CommandLineInput(std::string_view bytes);

// Aborts with `what` when `ok` is false: a broken promise of the code under test.
void Require(bool ok, std::string_view what);

}  // namespace sky::fuzz
