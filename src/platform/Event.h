#pragma once
// Multicast events with RAII subscriptions.
//
// A handler may subscribe or unsubscribe any handler (itself included) and may raise events while a raise is
// running: a raise calls the handlers that were subscribed when it began and are still subscribed when their
// turn comes. Raising an event nobody listens to does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace detail {
struct EventSlotBase {
    std::uint64_t id = 0;
    bool connected = true;
};
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
};
}  // namespace detail

// Move-only token; the handler stays subscribed while it lives (unless Reset earlier).
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            state_ = std::move(other.state_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto state = state_.lock(); state && id_ != 0) state->Disconnect(id_);
        state_.reset();
        id_ = 0;
    }
    [[nodiscard]] bool Active() const { return id_ != 0 && !state_.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> state_;
    std::uint64_t id_ = 0;
};

// Keeps several subscriptions together; cleared as a whole (typically on disable or dispose).
class SubscriptionSet {
public:
    void Add(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }
    SubscriptionSet& operator+=(Subscription subscription) {
        Add(std::move(subscription));
        return *this;
    }
    void Clear() { subscriptions_.clear(); }
    [[nodiscard]] std::size_t Size() const { return subscriptions_.size(); }

private:
    std::vector<Subscription> subscriptions_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The returned token unsubscribes when destroyed.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto id = Connect(std::move(handler));
        return Subscription(state_, id);
    }

    // Manual form for owners that keep the id themselves; Disconnect(id) ends it.
    std::uint64_t Connect(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->id = ++state_->nextId;
        slot->handler = std::move(handler);
        state_->slots.push_back(slot);
        return slot->id;
    }
    void Disconnect(std::uint64_t id) { state_->Disconnect(id); }
    void DisconnectAll() {
        for (auto& slot : state_->slots) slot->connected = false;
        state_->slots.clear();
    }

    void Raise(Args... args) const {
        if (state_->slots.empty()) return;
        // Keeps the state alive if a handler destroys the object that owns this event.
        auto state = state_;
        auto snapshot = state->slots;
        for (auto& slot : snapshot) {
            if (slot->connected) slot->handler(args...);
        }
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    [[nodiscard]] bool HasListeners() const { return !state_->slots.empty(); }
    [[nodiscard]] std::size_t ListenerCount() const { return state_->slots.size(); }

private:
    struct Slot : detail::EventSlotBase {
        Handler handler;
    };
    struct State : detail::EventStateBase {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t nextId = 0;
        void Disconnect(std::uint64_t id) override {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->connected = false;
                    slots.erase(it);
                    return;
                }
            }
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace platform
