#pragma once
// A test project whose HTTP client runs as the app runs it, on virtual time: pumped at the top of every
// frame, its clock following the world's unscaled time. The client the project sees notes every request
// and every finished transfer, and can hold completions back, so that a test can act between the end of
// a transfer and the delivery of its completion.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/HttpClientCurl.h"
#include "support/TestProject.h"

namespace testing_support {

class RecordingHttpClient final : public platform::IHttpClient {
public:
    struct Sent {
        platform::HttpRequestOptions options;
        double at = 0;
    };
    struct Finished {
        platform::HttpOutcome outcome = platform::HttpOutcome::Succeeded;
        long responseCode = 0;
        double at = 0;
    };

    RecordingHttpClient(platform::IHttpClient& inner, std::function<double()> now)
        : inner_(&inner), state_(std::make_shared<State>()) {
        state_->now = std::move(now);
    }

    [[nodiscard]] platform::HttpRequest Send(platform::HttpRequestOptions options,
                                             platform::HttpCompletion onComplete) override {
        state_->sent.push_back({options, state_->now()});
        auto transfer = std::make_shared<HeldTransfer>();
        transfer->completion = std::move(onComplete);
        std::weak_ptr<HeldTransfer> weak = transfer;
        transfer->inner = inner_->Send(std::move(options), [state = state_, weak](const platform::HttpResponse& response) {
            state->finished.push_back({response.outcome, response.responseCode, state->now()});
            if (auto held = weak.lock()) {
                if (state->holding)
                    state->held.push_back({weak, response});
                else
                    held->Deliver(response);
            }
        });
        return platform::HttpRequest(transfer);
    }

    void Pump() override {
        inner_->Pump();
        if (state_->holding) return;
        for (auto& [weak, response] : std::exchange(state_->held, {}))
            if (auto held = weak.lock()) held->Deliver(response);
    }

    [[nodiscard]] std::size_t PendingCount() const override { return inner_->PendingCount() + state_->held.size(); }

    // While on, finished transfers keep their completion until a pump after it is switched off.
    void HoldCompletions(bool hold) { state_->holding = hold; }
    [[nodiscard]] std::size_t HeldCount() const { return state_->held.size(); }

    [[nodiscard]] const std::vector<Sent>& SentRequests() const { return state_->sent; }
    [[nodiscard]] const std::vector<Finished>& FinishedTransfers() const { return state_->finished; }

private:
    class HeldTransfer final : public platform::IHttpTransfer {
    public:
        void Abort() override { inner.Abort(); }
        void Release() override {
            completion = nullptr;
            inner.Release();
        }
        [[nodiscard]] bool IsDone() const override { return inner.IsDone(); }
        [[nodiscard]] bool BuildFailed() const override { return inner.BuildFailed(); }
        [[nodiscard]] double Progress() const override { return inner.Progress(); }
        [[nodiscard]] std::uint64_t BytesReceived() const override { return inner.BytesReceived(); }
        [[nodiscard]] long ResponseCode() const override { return inner.ResponseCode(); }
        [[nodiscard]] const platform::HttpResponse* Response() const override { return inner.Response(); }

        void Deliver(const platform::HttpResponse& response) {
            if (auto call = std::exchange(completion, nullptr)) call(response);
        }

        platform::HttpRequest inner;
        platform::HttpCompletion completion;
    };
    struct State {
        std::function<double()> now;
        std::vector<Sent> sent;
        std::vector<Finished> finished;
        bool holding = false;
        std::vector<std::pair<std::weak_ptr<HeldTransfer>, platform::HttpResponse>> held;
    };

    platform::IHttpClient* inner_;
    std::shared_ptr<State> state_;
};

class HttpTestWorld {
public:
    using Installer = TestProject::Installer;

    HttpTestWorld() {
        pump_ = project.world.BeforeUpdate.Subscribe([this] {
            clock.Advance(project.world.GetTime().UnscaledDeltaTime());
            http.Pump();
        });
    }
    // The world goes first: its objects may still hold requests of the client.
    ~HttpTestWorld() { project.world.Shutdown(); }
    HttpTestWorld(const HttpTestWorld&) = delete;
    HttpTestWorld& operator=(const HttpTestWorld&) = delete;

    // Binds platform::IHttpClient to the recording client, then `extra`.
    void SetInstaller(Installer extra = {}, TestProject::DeveloperLog log = TestProject::DeveloperLog::Bind) {
        project.SetInstaller(
            [this, extra = std::move(extra)](platform::Container& c) {
                c.Bind<platform::IHttpClient>().To<platform::IHttpClient>().FromInstance(http);
                if (extra) extra(c);
            },
            log);
    }

    // Runs frames until `done` holds or `maxSeconds` of app time have passed; whether `done` holds.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 60) {
        const double end = project.frames.Now() + maxSeconds;
        while (!done() && project.frames.Now() < end) project.frames.Frames(1);
        return done();
    }
    [[nodiscard]] double Now() const { return project.frames.Now(); }

    TestProject project;
    platform::VirtualClock clock;
    platform::HttpClientCurl curl{clock};
    RecordingHttpClient http{curl, [this] { return project.frames.Now(); }};

private:
    platform::Subscription pump_;
};

}  // namespace testing_support
