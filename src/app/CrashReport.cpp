/*
 * Keeps facts about the running game in fixed buffers and, when the process is about to die,
 * writes them with a stack trace to a report file. Install comes first: it fixes the file paths
 * and creates the symbol state before it hooks the signals and std::terminate. From then on the
 * Note functions keep gState current, and OnFatalSignal and OnTerminate both end in WriteReport
 * followed by _exit. WriteReport also leaves a marker file, which TakePendingReport reads in a
 * later run to find the report and demangle it.
 */
#include "app/CrashReport.h"

#include <backtrace.h>
#include <cxxabi.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace sky::crash {
namespace {

// Size of one kept log line, counting the 8-character level tag and the closing zero, so 291
// characters of text fit.
constexpr std::size_t kLineChars = 300;
constexpr std::size_t kPathChars = 4096;
constexpr int kFrames = 64;

// Everything the handler reads, filled on the main thread beforehand.
struct State {
    char report[kPathChars] = {};
    char pending[kPathChars] = {};
    char version[64] = {};
    char scene[128] = {};
    char command[kLineChars] = {};
    char lines[kKeptLines][kLineChars] = {};
    // Counts every line noted so far and is not itself a slot: the slot is this number modulo
    // kKeptLines. WriteReport needs the full count to tell a ring that is still filling from one
    // that has wrapped.
    std::atomic<unsigned> nextLine{0};
    // Stays null until Install; WriteReport then leaves the stack section empty.
    backtrace_state* symbols = nullptr;
    // Shared by both ways of dying, so that just the first one in writes a report.
    std::atomic_flag dying = ATOMIC_FLAG_INIT;
};
State gState;
alignas(16) char gAltStack[64 * 1024];

void Copy(char* to, std::size_t size, std::string_view from) {
    // One byte is held back for the terminator, so size must be at least 1. A 100-character
    // version in the 64-byte buffer keeps its first 63.
    const std::size_t n = std::min(from.size(), size - 1);
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

// Writing with nothing but write(2): no allocation, no locks.
struct Out {
    int fd;
    void Text(const char* s) const {
        if (s) (void)!write(fd, s, std::strlen(s));
    }
    void Number(std::uintmax_t n, int base = 10) const {
        char buf[32];
        // Digits are filled in from the end of the buffer, lowest first: 255 in base 16 stores
        // 'f', then 'f' before it, and writes "ff". The do-while makes 0 come out as "0" instead
        // of nothing.
        int i = sizeof buf;
        do {
            buf[--i] = "0123456789abcdef"[n % static_cast<unsigned>(base)];
            n /= static_cast<unsigned>(base);
        } while (n && i > 0);
        (void)!write(fd, buf + i, sizeof buf - static_cast<std::size_t>(i));
    }
};

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV (invalid memory access)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        case SIGFPE:
            return "SIGFPE (arithmetic fault)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGABRT:
            return "SIGABRT (aborted)";
        default:
            return "a fatal signal";
    }
}

// Carried through libbacktrace's callbacks for one address; `named` tells OnPc whether a name has
// been printed yet.
struct Frame {
    const Out* out;
    int index;
    bool named;
};

void IgnoreError(void*, const char*, int) {}

void OnSymbol(void* data, std::uintptr_t, const char* symbol, std::uintptr_t, std::uintptr_t) {
    auto* frame = static_cast<Frame*>(data);
    if (!symbol) return;
    frame->out->Text(" ");
    frame->out->Text(symbol);
    frame->named = true;
}

int OnLine(void* data, std::uintptr_t, const char* file, int line, const char* function) {
    auto* frame = static_cast<Frame*>(data);
    if (!function) return 0;
    // libbacktrace calls this once per function at the address, innermost first, when calls were
    // inlined. The second and later names are joined on, as in "#0 0x4a10 _Z1fv at a.cpp:12
    // inlined in _Z1gv at b.cpp:40".
    if (frame->named) frame->out->Text(" inlined in");
    frame->out->Text(" ");
    frame->out->Text(function);
    if (file) {
        frame->out->Text(" at ");
        frame->out->Text(file);
        frame->out->Text(":");
        frame->out->Number(static_cast<std::uintmax_t>(line));
    }
    frame->named = true;
    // Zero asks for the next enclosing function; anything else would end the list early.
    return 0;
}

struct Walk {
    const Out* out;
    int index = 0;
};

int OnPc(void* data, std::uintptr_t pc) {
    auto* walk = static_cast<Walk*>(data);
    const Out& out = *walk->out;
    out.Text("#");
    out.Number(static_cast<std::uintmax_t>(walk->index));
    out.Text(" 0x");
    out.Number(pc, 16);
    Frame frame{&out, walk->index, false};
    backtrace_pcinfo(gState.symbols, pc, OnLine, IgnoreError, &frame);
    // The symbol table is the fallback when the line tables gave no name; it knows the function
    // but no file or line.
    if (!frame.named) backtrace_syminfo(gState.symbols, pc, OnSymbol, IgnoreError, &frame);
    if (!frame.named) out.Text(" ??");
    out.Text("\n");
    // A nonzero return stops the walk, which bounds the report at 64 frames when runaway recursion
    // has filled the stack.
    return ++walk->index >= kFrames ? 1 : 0;
}

// The whole report; `why` names the signal or the exception.
void WriteReport(const char* why, const char* detail) {
    const int fd = open(gState.report, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        const Out out{fd};
        out.Text("Skyborne ");
        out.Text(gState.version);
        out.Text(" crash report\n\nwhat: ");
        out.Text(why);
        if (detail && *detail) {
            out.Text(": ");
            out.Text(detail);
        }
        out.Text("\nscene: ");
        out.Text(gState.scene[0] ? gState.scene : "(none yet)");
        out.Text("\nlast automation command: ");
        out.Text(gState.command[0] ? gState.command : "(none)");
        out.Text("\n\nstack of the main thread:\n");
        Walk walk{&out};
        // From the frame that failed: the report's own two frames are left out.
        if (gState.symbols) backtrace_simple(gState.symbols, 2, OnPc, IgnoreError, &walk);
        out.Text("\nthe last log lines:\n");
        const unsigned next = gState.nextLine.load();
        // With 250 lines noted, first is 50, and the loop prints slots 50 to 199 and then 0 to 49,
        // oldest line first. With 30 noted it starts at 0.
        const unsigned first = next > kKeptLines ? next - kKeptLines : 0;
        for (unsigned i = first; i < next; ++i) {
            out.Text(gState.lines[i % kKeptLines]);
            out.Text("\n");
        }
        close(fd);
        // Written only once the report is complete and closed, so the marker never names a report
        // that could not be opened.
        const int pending = open(gState.pending, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (pending >= 0) {
            Out{pending}.Text(gState.report);
            close(pending);
        }
    }
    // Standard error gets its line even if the report could not be opened; just the path is left
    // out then.
    const Out err{2};
    err.Text("skyborne: the game crashed (");
    err.Text(why);
    err.Text(")");
    if (fd >= 0) {
        err.Text("; a report for a bug report is in ");
        err.Text(gState.report);
    }
    err.Text("\n");
}

void OnFatalSignal(int signal) {
    if (gState.dying.test_and_set()) _exit(kExitCode);  // a fault while reporting one
    WriteReport(SignalName(signal), nullptr);
    _exit(kExitCode);
}

void OnTerminate() {
    if (gState.dying.test_and_set()) _exit(kExitCode);
    std::string what = "(not a std::exception)";
    if (const std::exception_ptr current = std::current_exception()) {
        // Rethrowing is the way to reach the exception's type and text from an exception_ptr. The
        // empty catch below keeps the default text for thrown values of other types.
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
    } else {
        what = "(std::terminate without an exception)";
    }
    WriteReport("an uncaught exception", what.c_str());
    _exit(kExitCode);
}

}  // namespace

void Install(const std::filesystem::path& dir, std::string_view version) {
    Copy(gState.version, sizeof gState.version, version);
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    // The stamp is the UTC time of this call, not of the crash, because the name has to be ready
    // before anything fails. The process id keeps apart two games started in the same second.
    Copy(gState.report, sizeof gState.report,
         (dir / ("crash-" + std::string(stamp) + "-" + std::to_string(getpid()) + ".txt")).string());
    Copy(gState.pending, sizeof gState.pending, (dir / kPendingFile).string());
    // The state only: the symbols and line tables are read when a report is written.
    // libbacktrace takes its memory with mmap, not malloc, so that is safe in the
    // handler, and reading them here would keep ~40 MB of line tables for every run.
    gState.symbols = backtrace_create_state(nullptr, 0, IgnoreError, nullptr);

    stack_t alt{};
    // The alternate stack is registered for the calling thread alone, and SA_ONSTACK below makes
    // the handler use it. An overflowing thread has no room left on its own stack for the handler.
    alt.ss_sp = gAltStack;
    alt.ss_size = sizeof gAltStack;
    sigaltstack(&alt, nullptr);  // a stack overflow is reported too
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(signal, &action, nullptr);
    // Hooks go in last, once the paths and symbols they read are set.
    std::set_terminate(OnTerminate);
}

void NoteLine(const LogLine& line) {
    const unsigned slot = gState.nextLine.load() % kKeptLines;
    char* to = gState.lines[slot];
    const char* level = line.level == LogLevel::Error ? "[error] " : "[info]  ";
    // Both tags are exactly 8 characters, padding included. No terminator is copied here; the Copy
    // after it adds one behind the text.
    std::memcpy(to, level, 8);
    Copy(to + 8, kLineChars - 8, line.text);
    // Advanced after the slot is filled, so a report written in between does not count the
    // unfinished line as the newest.
    gState.nextLine.fetch_add(1);
}

void NoteScene(std::string_view scene) {
    // An unchanged name leaves the buffer untouched.
    if (scene != gState.scene) Copy(gState.scene, sizeof gState.scene, scene);
}

void NoteCommand(std::string_view command) { Copy(gState.command, sizeof gState.command, command); }

// The handler could not demangle (that allocates); the next start does, in place, so
// the attached report reads "sky::crash::CrashForTest(...)".
void DemangleReport(const std::filesystem::path& report) {
    std::ifstream in(report);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the same file is opened again for writing below.
    in.close();
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        // The leading space is the one OnLine and OnSymbol print before each name. In "#3 0x4a10
        // _Z1fv at a.cpp:7" the match runs from that space to the next, the space itself is kept,
        // and "_Z1fv" becomes "f()".
        const std::size_t start = text.find(" _Z", at);
        if (start == std::string::npos) break;
        const std::size_t end = std::min(text.find_first_of(" \n", start + 1), text.size());
        out.append(text, at, start + 1 - at);
        const std::string mangled = text.substr(start + 1, end - start - 1);
        int status = 0;
        char* plain = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
        // A name that does not demangle is put back as it was. The result comes from malloc, hence
        // the std::free, which accepts null.
        out += status == 0 && plain ? plain : mangled;
        std::free(plain);
        at = end;
    }
    out.append(text, at, std::string::npos);
    std::ofstream(report, std::ios::trunc) << out;
}

std::optional<std::filesystem::path> TakePendingReport(const std::filesystem::path& dir) {
    const std::filesystem::path marker = dir / kPendingFile;
    std::ifstream in(marker);
    if (!in) return std::nullopt;
    std::string report;
    std::getline(in, report);
    in.close();
    std::error_code ec;
    // Removed before the report is looked at, so a report is offered once even if its file has
    // gone.
    std::filesystem::remove(marker, ec);
    if (report.empty() || !std::filesystem::exists(report, ec)) return std::nullopt;
    DemangleReport(report);
    return std::filesystem::path(report);
}

void CrashForTest(std::string_view how) {
    if (how == "exception") throw std::runtime_error("a test asked for a crash");
    // Any word other than "exception" ends up here. The _exit below keeps the noreturn promise
    // should raise come back.
    raise(SIGSEGV);
    _exit(kExitCode);
}

}  // namespace sky::crash
