#include "engine/device/Device.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

extern char** environ;

namespace sky {
namespace {

// Only `text` is lowered, so `prefix` must already be in lower case. The cast matters because
// tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

void Device::SetAppState(AppState state) {
    if (state == appState_) return;
    // Stored before the calls, so a listener that asks appState() gets the new state.
    appState_ = state;
    // By id, so a listener that unsubscribes during the call leaves the walk valid.
    std::vector<int> ids;
    for (const auto& entry : appStateListeners_) ids.push_back(entry.first);
    for (int id : ids) {
        for (const auto& entry : appStateListeners_) {
            if (entry.first != id) continue;
            // Called through a copy: a listener that unsubscribes itself destroys the stored
            // function while it is still running.
            AppStateListener call = entry.second;
            call(state);
            break;
        }
    }
}

int Device::SubscribeAppState(AppStateListener listener) {
    const int id = nextAppStateListener_++;
    appStateListeners_.emplace_back(id, std::move(listener));
    return id;
}

void Device::UnsubscribeAppState(int id) {
    for (auto it = appStateListeners_.begin(); it != appStateListeners_.end(); ++it) {
        if (it->first == id) {
            appStateListeners_.erase(it);
            return;
        }
    }
}

bool Device::IsOpenableAddress(std::string_view address) {
    if (address.empty() || address.size() > 2048) return false;
    for (char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    // A leading '-' could be read as an option by the opener.
    for (std::string_view scheme : {"http://", "https://", "market://"}) {
        if (StartsWithNoCase(address, scheme) && address.size() > scheme.size()) return true;
    }
    return false;
}

bool Device::OpenURL(std::string_view address) {
    if (!IsOpenableAddress(address)) return false;
    opened_.emplace_back(address);
    if (!opener_) return true;
    return opener_({"xdg-open", std::string(address)});
}

#ifdef __EMSCRIPTEN__
// The browser has no processes: the address (checked by IsOpenableAddress) opens in a new tab.
EM_JS(void, SkyOpenInTab, (const char* address), { window.open(UTF8ToString(address), "_blank", "noopener"); });

bool SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.size() < 2) return false;
    SkyOpenInTab(argv.back().c_str());
    return true;
}
#else
bool SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The opener hands off to the browser and exits quickly; reap it without blocking the frame.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}
#endif

}  // namespace sky
