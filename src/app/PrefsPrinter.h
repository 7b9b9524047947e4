#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace sky {

// `skyborne --print-prefs`: the saved progress of a data folder as `KEY = KIND VALUE`
// lines, for players and bug reports. It never writes the store and works while the
// game runs: the running game holds its store exclusively, so this reads a snapshot
// (the store and its write-ahead log copied into a private temporary folder) with a
// read path of its own, not the game's store. Returns false with the reason in `error`.
bool PrintPrefs(const std::filesystem::path& dataDir, std::ostream& out, std::string& error);

}  // namespace sky
