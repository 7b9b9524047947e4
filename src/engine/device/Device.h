#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace sky {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The phone-ish services the game asks of its device.
class Device {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    NetworkReachability internetReachability() const { return reachability_; }
    void SetInternetReachability(NetworkReachability r) { reachability_ = r; }
    bool online() const { return reachability_ != NetworkReachability::NotReachable; }

    int sleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

    // The drawable size in pixels; headless runs keep a 1280x720 screen.
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Hands an http, https or store address to the platform's opener as one argument
    // (never through a shell). Anything else, or an address with spaces or control
    // characters, is refused: false and a log error by the caller.
    bool OpenURL(std::string_view address);
    static bool IsOpenableAddress(std::string_view address);
    using Opener = std::function<bool(const std::vector<std::string>& argv)>;
    // The default opener only records; the desktop sets one that starts xdg-open.
    void SetOpener(Opener opener) { opener_ = std::move(opener); }
    const std::vector<std::string>& openedAddresses() const { return opened_; }

private:
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    int sleepTimeout_ = kSystemSetting;
    bool quitRequested_ = false;
    Vec2 screenSize_{1280.0f, 720.0f};
    Opener opener_;
    std::vector<std::string> opened_;
};

// Starts `argv[0]` with those arguments, detached, without a shell; true when it started.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace sky
