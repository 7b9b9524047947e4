/*
 * Links the racing kit to one registered dashboard component and to the stored coin balance.
 * CallDashboard finds an action by name in the dashboard's reflected class and invokes it;
 * PayCoins reads, adds and writes back.
 */
#include "kits/racing/RaceHooks.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/prefs/PreferencesStore.h"

namespace sky::racing {

namespace {
Ref<Component>& Current() {
    static Ref<Component> current;
    return current;
}
}  // namespace

void SetDashboard(Component& dashboard) { Current() = Ref<Component>(dashboard); }

void ClearDashboard(const Component& dashboard) {
    // A dashboard that has been replaced already must not clear its successor.
    if (Current().Get() == &dashboard) Current() = nullptr;
}

Ref<Component> Dashboard() { return Current(); }

bool CallDashboard(Engine& engine, std::string_view action, const ActionArg& arg) {
    Component* dashboard = Current().Get();
    const ActionInfo* info = dashboard ? dashboard->Class().FindAction(action) : nullptr;
    // The argument kind must match too: a call with a bool does not reach an action registered
    // without one.
    if (!info || info->arg != KindOf(arg)) {
        const std::string line = "Racing: no dashboard takes " + std::string(action);
        if (!engine.log().Contains(line)) engine.log().Error(line);
        return false;
    }
    info->invoke(*dashboard, arg);
    return true;
}

int PayCoins(Engine& engine, int coins) {
    PreferencesStore& store = engine.prefs();
    // Summed in 64 bits, so INT_MAX plus 1 is clamped to INT_MAX instead of overflowing.
    const std::int64_t sum = std::int64_t{store.GetInt(kPointsKey)} + coins;
    const int balance = static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
    store.SetInt(kPointsKey, balance);
    return balance;
}

}  // namespace sky::racing
