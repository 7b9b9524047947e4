#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

namespace sky {

// One frame that ran past the watchdog's threshold.
struct FrameStall {
    std::uint64_t frame = 0;
    std::string_view label;  // what the loop said it was doing (the scene); valid during the call only
    double seconds = 0.0;    // how long the frame had run when it was caught
};

// A debugging aid for long frames: a thread of its own watches the main loop's
// heartbeat and, when one frame runs past the threshold, dumps the main thread's
// stack to stderr once for that frame. The game itself stays single-threaded: the
// loop only calls Beat, which takes a lock for a few stores.
//
// On in the debug and sanitizer builds; SKY_WATCHDOG=SECONDS turns it on in any
// build (with that threshold) and SKY_WATCHDOG=0 turns it off (see FromEnvironment).
class FrameWatchdog {
public:
    struct Options {
        double threshold = 1.0;      // seconds one frame may run
        double pollInterval = 0.05;  // how often the thread looks, in seconds
        // Seconds on a steady clock; tests inject their own.
        std::function<double()> clock;
        // Runs on the watchdog's thread when a frame passes the threshold, once per
        // frame; by default DumpMainThreadStack. It must not touch the game.
        std::function<void(const FrameStall&)> onStall;
    };

    explicit FrameWatchdog(Options options);
    ~FrameWatchdog();  // stops the thread
    FrameWatchdog(const FrameWatchdog&) = delete;
    FrameWatchdog& operator=(const FrameWatchdog&) = delete;

    // Starts the watching thread; the calling thread is the one whose stack is
    // dumped (call it on the main thread). Nothing is watched before the first Beat.
    void Start();
    void Stop();

    // Called by the main loop as frame `frame` begins (and so the previous one ends);
    // `label` names what is running (at most 47 characters are kept). Returns the
    // previous frame's stall when it had one, for the loop to log.
    std::optional<FrameStall> Beat(std::uint64_t frame, std::string_view label = {});
    // Stops watching until the next Beat (long waits outside frames: exit, loading a file).
    void Pause();

    // One look at the heartbeat, as the thread does every poll interval; tests call it
    // directly with their own clock.
    void Poll();

    // Stalls caught and reported (onStall returned) so far.
    int stalls() const;

    // The options for this process: nullopt when the watchdog is off.
    static std::optional<Options> FromEnvironment();
    // Writes a header naming the frame, then the main thread's stack (symbolised as far
    // as the toolchain allows), to stderr.
    static void DumpMainThreadStack(const FrameStall& stall);

private:
    void Watch();
    double Now() const;

    Options options_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool stopping_ = false;
    bool armed_ = false;
    bool caught_ = false;  // the current frame was dumped already
    std::uint64_t frame_ = 0;
    double frameStart_ = 0.0;
    double caughtAt_ = 0.0;
    std::array<char, 48> label_{};
    int stalls_ = 0;
};

}  // namespace sky
