#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sky {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the player is looking at the game (its window has the focus) or has gone elsewhere.
enum class AppState { Foreground, Background };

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

    // The app's state is fed by the window's focus events and the automation
    // language's `app` command, on the main thread between frames. A change calls every
    // listener at once, in the order they subscribed; setting the state it already has
    // calls none. A listener may unsubscribe itself (or others) during the call but not
    // subscribe new ones. Ids are never reused; unsubscribing an unknown id does nothing.
    using AppStateListener = std::function<void(AppState)>;
    AppState appState() const { return appState_; }
    void SetAppState(AppState state);
    int SubscribeAppState(AppStateListener listener);
    void UnsubscribeAppState(int id);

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
    AppState appState_ = AppState::Foreground;
    std::vector<std::pair<int, AppStateListener>> appStateListeners_;
    int nextAppStateListener_ = 1;
    Opener opener_;
    std::vector<std::string> opened_;
};

// Starts `argv[0]` with those arguments, detached, without a shell; true when it started.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace sky
