/*
 * Plays scripted ad answers on the app's clock. Load and Show pick the zone's outcome or timeline
 * and pass it to Deliver, which only queues work with a due time. Tick, subscribed to the world's
 * BeforeUpdate, takes out what is due and posts it to the main-thread dispatcher, directly or by
 * way of the worker. Scripts are read at the moment of the request, so a script has to be set
 * before the Load or Show it is meant for.
 */
#include "pymo/ads/sdk/FakeAdBackend.h"

#include <algorithm>

#include "platform/MainThreadDispatcher.h"
#include "platform/World.h"
#include "platform/WorkerThread.h"

namespace adsdk {

ShowTimeline FakeAdBackend::DefaultFullScreenShow() {
    return {{ShowEventKind::Opened, 0, {}}, {ShowEventKind::Rewarded, 5, "coins"}, {ShowEventKind::Closed, 5, {}}};
}

FakeAdBackend::FakeAdBackend(platform::World& world, platform::MainThreadDispatcher& dispatcher) : world_(&world), dispatcher_(&dispatcher) {
    frame_ = world.BeforeUpdate.Subscribe([this] { Tick(); });
}

// The worker goes first: it may still be handing answers to the dispatcher.
FakeAdBackend::~FakeAdBackend() { worker_.reset(); }

std::string FakeAdBackend::Key(std::string_view network, std::string_view zone) {
    std::string key(network);
    key += '/';
    key += zone;
    return key;
}

double FakeAdBackend::Now() const { return world_->GetTime().UnscaledTimeSinceStart(); }

// A new list starts again at its first outcome; the zone's show script stays as it was.
void FakeAdBackend::ScriptLoads(std::string_view network, std::string_view zone, std::vector<LoadOutcome> outcomes) {
    auto& script = scripts_[Key(network, zone)];
    script.loads = std::move(outcomes);
    script.next = 0;
}

void FakeAdBackend::ScriptShow(std::string_view network, std::string_view zone, ShowTimeline timeline) {
    auto& script = scripts_[Key(network, zone)];
    script.show = std::move(timeline);
    script.hasShow = true;
}

void FakeAdBackend::SetDelivery(Delivery delivery) {
    delivery_ = delivery;
    // Created before Tick can need it, and kept if delivery later goes back to the main loop.
    if (delivery == Delivery::WorkerThread && !worker_) worker_ = std::make_unique<platform::WorkerThread>();
}

void FakeAdBackend::WaitForDeliveries() {
    if (worker_) worker_->WaitIdle();
}

void FakeAdBackend::Load(std::string_view network, std::string_view zone, std::function<void(const LoadOutcome&)> onAnswer) {
    LoadOutcome outcome = defaultLoad_;
    // ScriptShow alone also creates an entry, one without loads; the empty check sends that zone
    // to the default outcome and keeps size() - 1 below from wrapping around.
    if (auto found = scripts_.find(Key(network, zone)); found != scripts_.end() && !found->second.loads.empty()) {
        auto& script = found->second;
        // With two outcomes, next = 0, 1, 2 picks index 0, 1, 1.
        outcome = script.loads[std::min(script.next, script.loads.size() - 1)];
        ++script.next;
    }
    // A silent outcome has used up its place in the script, but nothing is queued for it.
    if (outcome.kind == LoadOutcome::Kind::Silent) return;
    const double delay = outcome.delay;
    Deliver(delay, [onAnswer = std::move(onAnswer), outcome = std::move(outcome)] { onAnswer(outcome); });
}

void FakeAdBackend::Show(std::string_view network, std::string_view zone, AdFormat format, std::function<void(const ShowEvent&)> onEvent) {
    ShowTimeline timeline = format == AdFormat::FullScreen ? DefaultFullScreenShow() : ShowTimeline{};
    if (auto found = scripts_.find(Key(network, zone)); found != scripts_.end() && found->second.hasShow) timeline = found->second.show;
    // Used only for full-screen shows. Opening and closing pass this same value, which is how
    // SetOnScreen finds the entry it added.
    const ScreenAd screenAd{std::string(network), std::string(zone), AdFormat::FullScreen, 0, 0, false};
    for (auto& event : timeline) {
        const double at = event.at;
        // The whole timeline is queued at once, so one event does not cancel those after it, not
        // even a close or a failure.
        Deliver(at, [this, alive = std::weak_ptr<int>(alive_), format, screenAd, onEvent, event = std::move(event)] {
            if (alive.expired()) return;
            // The list changes before onEvent runs, so a handler that reads OnScreen() sees the
            // new state.
            if (format == AdFormat::FullScreen && event.kind == ShowEventKind::Opened) SetOnScreen(screenAd, true);
            if (format == AdFormat::FullScreen && (event.kind == ShowEventKind::Closed || event.kind == ShowEventKind::FailedToShow))
                SetOnScreen(screenAd, false);
            onEvent(event);
        });
    }
}

void FakeAdBackend::Record(std::string_view network, std::string text) { calls_.push_back({Now(), std::string(network), std::move(text)}); }

std::vector<std::string> FakeAdBackend::CallsOf(std::string_view network) const {
    std::vector<std::string> texts;
    for (const auto& call : calls_)
        if (call.network == network) texts.push_back(call.text);
    return texts;
}

void FakeAdBackend::SetOnScreen(const ScreenAd& ad, bool onScreen) {
    auto found = std::find(onScreen_.begin(), onScreen_.end(), ad);
    const bool shown = found != onScreen_.end();
    // Asking for the state that already holds raises nothing, so a show that fails before it
    // opened leaves the list and its listeners alone.
    if (onScreen == shown) return;
    if (onScreen)
        onScreen_.push_back(ad);
    else
        onScreen_.erase(found);
    OnScreenChanged.Raise();
}

void FakeAdBackend::Deliver(double delay, std::function<void()> deliver) {
    // A negative delay counts as 0, and even 0 waits for a Tick. The order number settles ties:
    // the default show's reward and close are both due at 5 s, and the reward, queued first, goes
    // first.
    scheduled_.push_back({Now() + std::max(0.0, delay), nextOrder_++, std::move(deliver)});
}

void FakeAdBackend::Tick() {
    const double now = Now();
    std::vector<Scheduled> due;
    // Work that must still wait moves to the front, due work to the back: at now = 5, an item due
    // at 5 goes out and one due at 5.1 stays.
    auto split = std::stable_partition(scheduled_.begin(), scheduled_.end(), [now](const Scheduled& s) { return s.due > now; });
    std::move(split, scheduled_.end(), std::back_inserter(due));
    scheduled_.erase(split, scheduled_.end());
    std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& item : due) {
        if (delivery_ == Delivery::WorkerThread) {
            // SetDelivery made the worker when it chose this mode. The worker only forwards the
            // work to the dispatcher and does not run it.
            worker_->Post([dispatcher = dispatcher_, deliver = std::move(item.deliver)]() mutable { dispatcher->Post(std::move(deliver)); });
        } else {
            dispatcher_->Post(std::move(item.deliver));
        }
    }
}

}  // namespace adsdk
