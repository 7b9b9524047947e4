#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/base/Log.h"

namespace sky::crash {

// What a player attaches to a bug report when the game dies: on a fatal signal
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) or an uncaught exception the game
// writes crash-DATE-TIME.txt into the state folder (beside the log) with the
// version, the signal, the main thread's stack symbolised by libbacktrace, the
// scene, the last automation command and the last kKeptLines log lines; leaves
// the report's path in `last-crash` for the next start, and exits with kExitCode.
// The handler does only what is safe in a signal handler: it formats into fixed
// buffers filled beforehand on the main thread.
inline constexpr int kExitCode = 4;
inline constexpr int kKeptLines = 200;
inline constexpr const char* kPendingFile = "last-crash";

// Once, early in main. `dir` is the state folder (it must exist).
void Install(const std::filesystem::path& dir, std::string_view version);

// Kept for the report; each call copies into fixed buffers (long texts are cut).
void NoteLine(const LogLine& line);
void NoteScene(std::string_view scene);
void NoteCommand(std::string_view command);

// The report an earlier session left (and forgets it), its function names demangled
// now: the next start tells the player where it is.
std::optional<std::filesystem::path> TakePendingReport(const std::filesystem::path& dir);

// For the crash report's own test: dies as asked ("segv" raises SIGSEGV, "exception"
// throws out of main's loop).
[[noreturn]] void CrashForTest(std::string_view how);

}  // namespace sky::crash
