#pragma once
// The one in-process ad backend behind the stand-ins of the four outside networks' libraries. Each load and
// each show is answered from a script per (network, zone) on the app's clock: a load succeeds after a
// delay, fails or (only when a test scripts it) never answers; a show plays a timeline of events. Answers
// reach the libraries' objects on the main loop, through the main-thread dispatcher, either straight from
// the frame or from a worker thread, as the real libraries answer from threads of their own.
//
// The backend also keeps the log of every call the libraries made and the list of ads on screen, which the
// placeholder presenter draws.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Event.h"

namespace platform {
class MainThreadDispatcher;
class WorkerThread;
class World;
}  // namespace platform

namespace adsdk {

enum class AdFormat { Banner, FullScreen };

struct LoadOutcome {
    enum class Kind { Succeed, Fail, Silent };
    Kind kind = Kind::Succeed;
    double delay = 1.0;
    std::string message;

    [[nodiscard]] static LoadOutcome Ok(double delay = 1.0) { return {Kind::Succeed, delay, {}}; }
    [[nodiscard]] static LoadOutcome Failed(std::string message = "No fill", double delay = 1.0) { return {Kind::Fail, delay, std::move(message)}; }
    // Never answers: a request that a network drops.
    [[nodiscard]] static LoadOutcome Silent() { return {Kind::Silent, 0, {}}; }
};

enum class ShowEventKind {
    Opened,           // the ad is on screen
    Clicked,          // the user tapped it
    LeftApplication,  // the tap left the app
    Rewarded,         // the user earned the reward (the text is the reward's type)
    Closed,           // the user closed it, or came back from it
    FailedToShow,     // the text is the error
};

struct ShowEvent {
    ShowEventKind kind = ShowEventKind::Opened;
    double at = 0;  // seconds after the show
    std::string text;
};
using ShowTimeline = std::vector<ShowEvent>;

enum class Delivery { MainLoop, WorkerThread };

struct ScreenAd {
    std::string network;
    std::string zone;
    AdFormat format = AdFormat::Banner;
    int width = 0;
    int height = 0;
    bool top = false;
    friend bool operator==(const ScreenAd&, const ScreenAd&) = default;
};

struct Call {
    double at = 0;
    std::string network;
    std::string text;
};

class FakeAdBackend {
public:
    // What a full-screen ad does when nothing else is scripted: on screen at once, the reward and the close
    // after 5 s.
    [[nodiscard]] static ShowTimeline DefaultFullScreenShow();

    FakeAdBackend(platform::World& world, platform::MainThreadDispatcher& dispatcher);
    ~FakeAdBackend();
    FakeAdBackend(const FakeAdBackend&) = delete;
    FakeAdBackend& operator=(const FakeAdBackend&) = delete;

    // Scripts, main thread. Loads of the zone take the outcomes in order; the last one repeats.
    void ScriptLoads(std::string_view network, std::string_view zone, std::vector<LoadOutcome> outcomes);
    void SetDefaultLoad(LoadOutcome outcome) { defaultLoad_ = std::move(outcome); }
    void ScriptShow(std::string_view network, std::string_view zone, ShowTimeline timeline);
    void SetDelivery(Delivery delivery);
    // Blocks until the worker thread has handed every answer due so far to the dispatcher.
    void WaitForDeliveries();

    // For the libraries, main thread. `onAnswer` runs on the main loop, once, unless the outcome is silent.
    void Load(std::string_view network, std::string_view zone, std::function<void(const LoadOutcome&)> onAnswer);
    // `onEvent` runs on the main loop for each event of the zone's timeline. A full-screen ad is on the
    // screen list from its opening to its close or failure, whatever became of the object that showed it.
    void Show(std::string_view network, std::string_view zone, AdFormat format, std::function<void(const ShowEvent&)> onEvent);
    // Runs `work` on the main loop after `delay` seconds, delivered as every answer is.
    void Deliver(double delay, std::function<void()> work);
    void Record(std::string_view network, std::string text);
    void SetOnScreen(const ScreenAd& ad, bool onScreen);

    [[nodiscard]] const std::vector<Call>& Calls() const { return calls_; }
    // The texts of one network's calls, in order.
    [[nodiscard]] std::vector<std::string> CallsOf(std::string_view network) const;
    [[nodiscard]] const std::vector<ScreenAd>& OnScreen() const { return onScreen_; }
    // Answers and show events that are not yet due.
    [[nodiscard]] std::size_t ScheduledCount() const { return scheduled_.size(); }
    platform::Event<> OnScreenChanged;

private:
    struct Scheduled {
        double due = 0;
        std::uint64_t order = 0;
        std::function<void()> deliver;
    };
    struct Script {
        std::vector<LoadOutcome> loads;
        std::size_t next = 0;
        ShowTimeline show;
        bool hasShow = false;
    };

    void Tick();
    [[nodiscard]] double Now() const;
    static std::string Key(std::string_view network, std::string_view zone);

    platform::World* world_;
    platform::MainThreadDispatcher* dispatcher_;
    Delivery delivery_ = Delivery::MainLoop;
    std::unique_ptr<platform::WorkerThread> worker_;
    LoadOutcome defaultLoad_ = LoadOutcome::Ok();
    std::map<std::string, Script, std::less<>> scripts_;
    std::vector<Scheduled> scheduled_;
    std::uint64_t nextOrder_ = 0;
    std::vector<Call> calls_;
    std::vector<ScreenAd> onScreen_;
    platform::Subscription frame_;
    // Answers on their way hold it weakly: none reaches a backend that is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Wraps a handler of a library object so that it runs only while the object lives and is not destroyed.
template <class Object, class Handler>
auto WhileAlive(const std::shared_ptr<Object>& object, Handler handler) {
    return [weak = std::weak_ptr<Object>(object), handler = std::move(handler)](const auto&... args) {
        if (auto self = weak.lock(); self && !self->Destroyed()) handler(*self, args...);
    };
}

}  // namespace adsdk
