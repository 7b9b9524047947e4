/*
 * Checks how changes of app state travel from the device to its listeners, both directly and
 * through a notifier that holds one subscription. The device starts in the foreground and calls
 * its listeners inside SetAppState, so a test can read what was recorded right after the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "kits/ads/AppStateEventNotifier.h"

namespace sky {
namespace {

std::string Name(AppState s) { return s == AppState::Foreground ? "fg" : "bg"; }

TEST(AppState, EachChangeReachesEveryListenerInOrderAndARepeatReachesNone) {
    Device device;
    std::vector<std::string> seen;
    device.SubscribeAppState([&](AppState s) { seen.push_back("a:" + Name(s)); });
    device.SubscribeAppState([&](AppState s) { seen.push_back("b:" + Name(s)); });
    device.SetAppState(AppState::Foreground);  // already there
    device.SetAppState(AppState::Background);
    device.SetAppState(AppState::Background);
    device.SetAppState(AppState::Foreground);
    EXPECT_EQ(seen, (std::vector<std::string>{"a:bg", "b:bg", "a:fg", "b:fg"}));
}

TEST(AppState, AListenerMayUnsubscribeItselfAndTheOnesAfterItDuringTheCall) {
    Device device;
    std::vector<std::string> seen;
    // The listener captures these by reference because both ids are assigned only after it has
    // been created.
    int self = 0, later = 0;
    self = device.SubscribeAppState([&](AppState) {
        seen.push_back("self");
        device.UnsubscribeAppState(self);
        device.UnsubscribeAppState(later);
    });
    later = device.SubscribeAppState([&](AppState) { seen.push_back("later"); });
    device.SubscribeAppState([&](AppState) { seen.push_back("last"); });
    device.SetAppState(AppState::Background);
    device.SetAppState(AppState::Foreground);
    // The first change calls "self", which removes itself and "later" before that one's turn, and
    // then "last". The second change finds only "last".
    EXPECT_EQ(seen, (std::vector<std::string>{"self", "last", "last"}));
}

TEST(AppState, TheNotifierUnsubscribesWhenItGoesAndOnResubscribing) {
    Device device;
    int calls = 0;
    {
        AppStateEventNotifier notifier;
        notifier.Subscribe(device, [&](AppState) { ++calls; });
        notifier.Subscribe(device, [&](AppState) { calls += 10; });  // replaces the first
        device.SetAppState(AppState::Background);
    }
    device.SetAppState(AppState::Foreground);
    // One call of the second listener gives 10. A total of 11 would mean the first was kept, and
    // 20 that the destroyed notifier was still subscribed.
    EXPECT_EQ(calls, 10);
}

}  // namespace
}  // namespace sky
