/*
 * Pins down the lifetime and re-entrancy rules of events: a subscription lasts as long as its
 * token, a token may outlive its event, and handlers may subscribe, unsubscribe or raise during a
 * raise.
 */
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Event;
using platform::Subscription;

TEST(Event, RaisingWithoutListenersDoesNothing) {
    Event<int> event;
    EXPECT_FALSE(event.HasListeners());
    event.Raise(1);
}

TEST(Event, SubscriptionTokenUnsubscribesWhenDestroyed) {
    Event<int> event;
    int calls = 0;
    {
        auto token = event.Subscribe([&](int) { ++calls; });
        event.Raise(1);
    }
    event.Raise(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasListeners());
}

TEST(Event, TokenOutlivingItsEventIsHarmless) {
    Subscription token;
    {
        Event<> event;
        token = event.Subscribe([] {});
    }
    EXPECT_FALSE(token.Active());
    token.Reset();
}

TEST(Event, HandlersMayChangeSubscriptionsAndRaiseDuringARaise) {
    Event<std::string> event;
    std::vector<std::string> log;
    // Declared ahead of the handlers, which capture them by reference and fill or reset them
    // later.
    Subscription second, added;
    auto first = event.Subscribe([&](const std::string& v) {
        log.push_back("first " + v);
        // Runs again in the inner raise, where the token is already empty, so a repeated reset
        // must do nothing.
        second.Reset();  // unsubscribes another handler before its turn
        if (v == "outer") {
            added = event.Subscribe([&](const std::string& w) { log.push_back("added " + w); });
            event.Raise("inner");
        }
    });
    second = event.Subscribe([&](const std::string& v) { log.push_back("second " + v); });
    event.Raise("outer");
    // The inner raise sees the handler added during the outer one; the outer raise does not.
    EXPECT_EQ(log, (std::vector<std::string>{"first outer", "first inner", "added inner"}));
}

TEST(Event, HandlerMayUnsubscribeItself) {
    Event<> event;
    int calls = 0;
    Subscription self;
    // The handler captures the variable, not its value, so it finds the token that was assigned
    // after Subscribe returned.
    self = event.Subscribe([&] {
        ++calls;
        self.Reset();
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
}
