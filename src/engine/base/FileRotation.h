#pragma once

#include <cstdint>
#include <filesystem>

namespace sky {

// Files that grow with every session (the log, analytics.jsonl) keep the newest few:
// file -> file.1 -> ... -> file.(kept - 1); the oldest goes. Missing files are skipped.
// Returns false when a rename failed (the caller logs it; nothing is lost but room).
bool RotateFiles(const std::filesystem::path& file, int kept);

// RotateFiles when `file` has reached `capBytes`; true when it was rotated.
bool RotateWhenFull(const std::filesystem::path& file, std::uintmax_t capBytes, int kept);

}  // namespace sky
