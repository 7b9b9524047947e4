#include "engine/base/FrameWatchdog.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define SKY_SANITIZER_STACKS 1
#endif

namespace sky {
namespace {

#if defined(SKY_WATCHDOG_ON)
constexpr bool kOnByDefault = true;
#else
constexpr bool kOnByDefault = false;
#endif

// The main thread takes its own stack in a signal handler: one thread cannot walk
// another's. The signal, the thread and the frames are process-wide, so only one
// watchdog may be started at a time.
constexpr int kDumpSignal = SIGUSR2;
constexpr int kMaxFrames = 64;
std::atomic<bool> gStarted{false};
pthread_t gMainThread;
void* gFrames[kMaxFrames];
std::atomic<int> gFrameCount{-1};  // -1 until the handler has run

void OnDumpSignal(int) {
#if defined(SKY_SANITIZER_STACKS)
    __sanitizer_print_stack_trace();
    gFrameCount.store(0, std::memory_order_release);
#else
    gFrameCount.store(backtrace(gFrames, kMaxFrames), std::memory_order_release);
#endif
}

void InstallHandler() {
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder now, not inside the handler
    struct sigaction action {};
    action.sa_handler = OnDumpSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(kDumpSignal, &action, nullptr);
}

std::string Demangled(const char* name) {
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : name;
    std::free(plain);
    return out;
}

// File and line of each offset in one object file, from addr2line when it is there.
std::vector<std::string> LinesFromAddr2line(const std::string& file, const std::vector<std::uintptr_t>& offsets) {
    std::string command = "addr2line -Cfpi -e '" + file + "'";
    char hex[32];
    for (std::uintptr_t offset : offsets) {
        std::snprintf(hex, sizeof hex, " 0x%zx", static_cast<std::size_t>(offset));
        command += hex;
    }
    command += " 2>/dev/null";
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return lines;
    // Template names run to kilobytes: keep the start of each, which says enough.
    constexpr std::size_t kLongest = 240;
    char* buffer = nullptr;
    std::size_t capacity = 0;
    bool libraryOnly = false;  // the entry so far is all standard library
    for (ssize_t got; (got = getline(&buffer, &capacity, pipe)) > 0;) {
        std::string line(buffer, static_cast<std::size_t>(got));
        if (line.back() == '\n') line.pop_back();
        const bool library = line.find(" at /usr/include/") != std::string::npos;
        if (line.size() > kLongest) line = line.substr(0, kLongest) + "...";
        // Inlined callers continue the entry above them; the standard library's own
        // layers are left out.
        if (line.rfind(" (inlined by) ", 0) == 0 && !lines.empty()) {
            if (libraryOnly) {
                lines.back() = line.substr(14);
                libraryOnly = library;
            } else if (!library) {
                lines.back() += "\n        inlined in " + line.substr(14);
            }
        } else {
            lines.push_back(line);
            libraryOnly = library;
        }
    }
    std::free(buffer);
    pclose(pipe);
    if (lines.size() != offsets.size()) lines.clear();
    return lines;
}

// One line per frame: the symbol dladdr knows (exported ones; -rdynamic helps), the
// object and offset, and addr2line's function, file and line where it finds them.
// frames[0] is where the thread was interrupted, the others are return addresses.
std::string DescribeFrames(void* const* frames, int count) {
    struct Where {
        std::string object;
        std::uintptr_t offset = 0;
        std::string symbol;
    };
    std::vector<Where> where(static_cast<std::size_t>(count));
    std::map<std::string, std::vector<int>> byObject;
    for (int i = 0; i < count; ++i) {
        // A return address points past its call; look up the call itself.
        const auto pc = reinterpret_cast<std::uintptr_t>(frames[i]) - (i > 0 ? 1 : 0);
        Dl_info info{};
        Where& w = where[static_cast<std::size_t>(i)];
        if (dladdr(reinterpret_cast<void*>(pc), &info) && info.dli_fname) {
            w.object = info.dli_fname;
            w.offset = pc - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
            if (info.dli_sname) w.symbol = Demangled(info.dli_sname);
            byObject[w.object].push_back(i);
        }
    }
    std::vector<std::string> resolved(static_cast<std::size_t>(count));
    for (const auto& [object, indices] : byObject) {
        std::vector<std::uintptr_t> offsets;
        for (int i : indices) offsets.push_back(where[static_cast<std::size_t>(i)].offset);
        const std::vector<std::string> lines = LinesFromAddr2line(object, offsets);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (lines[k].rfind("??", 0) != 0) resolved[static_cast<std::size_t>(indices[k])] = lines[k];
        }
    }
    std::string out;
    char head[64];
    for (int i = 0; i < count; ++i) {
        const Where& w = where[static_cast<std::size_t>(i)];
        std::snprintf(head, sizeof head, "  #%-2d %p ", i, frames[i]);
        out += head;
        const std::string& line = resolved[static_cast<std::size_t>(i)];
        out += !line.empty() ? line : !w.symbol.empty() ? w.symbol : "??";
        if (w.object.empty()) {
            // No unwind tables there either, so the walk usually ends at such a frame.
            out += "  (in no loaded object: code made at run time, such as the software renderer's shaders)";
        } else {
            std::snprintf(head, sizeof head, "+0x%zx", static_cast<std::size_t>(w.offset));
            out += "  (" + w.object + head + ")";
        }
        out += '\n';
    }
    return out;
}

}  // namespace

FrameWatchdog::FrameWatchdog(Options options) : options_(std::move(options)) {
    if (!options_.clock) {
        options_.clock = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
    if (!options_.onStall) options_.onStall = DumpMainThreadStack;
}

FrameWatchdog::~FrameWatchdog() { Stop(); }

double FrameWatchdog::Now() const { return options_.clock(); }

void FrameWatchdog::Start() {
    if (thread_.joinable()) return;
    [[maybe_unused]] const bool wasStarted = gStarted.exchange(true);
    assert(!wasStarted && "one frame watchdog at a time: the dump signal is process-wide");
    gMainThread = pthread_self();
    InstallHandler();
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    thread_ = std::thread([this] { Watch(); });
}

void FrameWatchdog::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    // The handler stays: a signal the main thread had blocked and takes late must not
    // meet the default action, which ends the process.
    gStarted = false;
}

std::optional<FrameStall> FrameWatchdog::Beat(std::uint64_t frame, std::string_view label) {
    const double now = Now();
    std::lock_guard lock(mutex_);
    std::optional<FrameStall> previous;
    if (armed_ && caught_) previous = FrameStall{frame_, {}, now - frameStart_};
    armed_ = true;
    caught_ = false;
    frame_ = frame;
    frameStart_ = now;
    const std::size_t kept = std::min(label.size(), label_.size() - 1);
    std::copy_n(label.data(), kept, label_.data());
    label_[kept] = '\0';
    return previous;
}

void FrameWatchdog::Pause() {
    std::lock_guard lock(mutex_);
    armed_ = false;
}

void FrameWatchdog::Poll() {
    const double now = Now();
    FrameStall stall;
    std::array<char, 48> label{};
    {
        std::lock_guard lock(mutex_);
        if (!armed_ || caught_ || now - frameStart_ < options_.threshold) return;
        caught_ = true;
        stall.frame = frame_;
        stall.seconds = now - frameStart_;
        label = label_;
    }
    // Outside the lock: the main thread may finish the frame and beat meanwhile.
    stall.label = label.data();
    options_.onStall(stall);
    std::lock_guard lock(mutex_);
    ++stalls_;
}

int FrameWatchdog::stalls() const {
    std::lock_guard lock(mutex_);
    return stalls_;
}

void FrameWatchdog::Watch() {
    const auto interval = std::chrono::duration<double>(options_.pollInterval);
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, interval, [this] { return stopping_; });
        if (stopping_) break;
        lock.unlock();
        Poll();
        lock.lock();
    }
}

std::optional<FrameWatchdog::Options> FrameWatchdog::FromEnvironment() {
    Options options;
    const char* value = std::getenv("SKY_WATCHDOG");
    if (!value || !*value) return kOnByDefault ? std::optional(options) : std::nullopt;
    char* end = nullptr;
    const double seconds = std::strtod(value, &end);
    if (end == value || *end != '\0' || !(seconds > 0.0)) return std::nullopt;
    options.threshold = seconds;
    options.pollInterval = std::min(options.pollInterval, seconds / 4.0);
    return options;
}

void FrameWatchdog::DumpMainThreadStack(const FrameStall& stall) {
    char header[160];
    std::snprintf(
        header, sizeof header, "[watchdog] frame %llu%s%.*s%s has run %.3f s on the main thread; its stack:\n",
        static_cast<unsigned long long>(stall.frame), stall.label.empty() ? "" : " (",
        static_cast<int>(stall.label.size()), stall.label.data(), stall.label.empty() ? "" : ")", stall.seconds);
    // The sanitizer prints its stack from the handler, so the header goes first; our
    // own is symbolised here and written in one piece with it.
    std::string dump = header;
#if defined(SKY_SANITIZER_STACKS)
    std::fputs(dump.c_str(), stderr);
    std::fflush(stderr);
    dump.clear();
#endif
    gFrameCount.store(-1);
    if (!gStarted || pthread_kill(gMainThread, kDumpSignal) != 0) {
        std::fprintf(stderr, "%s[watchdog] the main thread could not be signalled\n", dump.c_str());
        return;
    }
    int count = -1;
    for (int waited = 0; waited < 2000 && (count = gFrameCount.load(std::memory_order_acquire)) < 0; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (count < 0) {
        std::fprintf(stderr, "%s[watchdog] the main thread did not answer (signals blocked?)\n", dump.c_str());
        return;
    }
    // The first two frames are the handler and the kernel's signal return.
    const int skip = std::min(count, 2);
    if (count > 0) dump += DescribeFrames(gFrames + skip, count - skip);
    std::fprintf(stderr, "%s[watchdog] end of the stack of frame %llu\n", dump.c_str(),
                 static_cast<unsigned long long>(stall.frame));
    std::fflush(stderr);
}

}  // namespace sky
