/*
 * Stands in for an ad zone so that tests of code using zones can decide when and how a load ends.
 * Load notes itself and, unless the answer is Never, schedules AnswerNow on the world's scheduler;
 * AnswerNow sets the flags and raises one of the two events. The zones of a test can share one
 * journal, so its lines show the order of calls across them. The journal is kept by pointer and
 * must outlive the zones.
 */
#pragma once
// A zone whose loads answer as a test scripts them, after a delay on the world's clock, and that notes every
// call in a shared journal ("A load", "B show", "C dispose").

#include <memory>
#include <string>
#include <vector>

#include "platform/Scheduler.h"
#include "platform/World.h"
#include "pymo/ads/IAdsZone.h"

namespace pymo_testing {

// With Never the zone stays in the loading state until the test calls AnswerNow itself.
enum class Answer { Loads, Fails, Never };

template <class ZoneInterface>
class ScriptedZone : public ZoneInterface {
public:
    // The name is both the zone id and the first word of its journal lines, so zones sharing a
    // journal need different names.
    ScriptedZone(std::string name, std::vector<std::string>& journal, platform::World& world,
                 pymo::MediationNetwork network = pymo::MediationNetwork::AdUnitNet)
        : name_(std::move(name)), journal_(&journal), steps_(world.GetScheduler()) {
        data_.Network = network;
        data_.ZoneId = name_;
    }

    Answer answer = Answer::Loads;
    double delay = 1;  // seconds from the load to its answer
    bool loaded = false;
    bool loading = false;

    // An answer now, outside any load (a late one, or a test's own).
    void AnswerNow(bool ok) {
        // The flags change before the event is raised, so a handler that asks IsLoaded or starts
        // another Load sees the new state.
        loading = false;
        loaded = ok;
        if (ok)
            onLoad_.Raise();
        else
            onFailedLoad_.Raise();
    }

    [[nodiscard]] platform::Event<>& OnLoad() override { return onLoad_; }
    [[nodiscard]] platform::Event<>& OnFailedLoad() override { return onFailedLoad_; }
    [[nodiscard]] const pymo::mediation::MediationZoneDataProxy& ZoneData() const override { return data_; }
    [[nodiscard]] pymo::AdType GetAdType() const override { return ZoneInterface::kAdType; }
    [[nodiscard]] bool IsLoaded() const override { return loaded; }
    [[nodiscard]] bool IsLoadingInProgress() const override { return loading; }
    void Load() override {
        Note("load");
        loading = true;
        if (answer == Answer::Never) return;
        // The outcome and the delay are fixed when Load is called; changing them later affects the
        // next load, not the one under way.
        const bool ok = answer == Answer::Loads;
        steps_.After(delay, [this, ok] { AnswerNow(ok); });
    }
    void Dispose() override {
        Note("dispose");
        loaded = false;
    }

protected:
    void Note(const std::string& what) { journal_->push_back(name_ + " " + what); }

private:
    std::string name_;
    std::vector<std::string>* journal_;
    pymo::mediation::MediationZoneDataProxy data_;
    platform::Event<> onLoad_;
    platform::Event<> onFailedLoad_;
    platform::TimedSteps steps_;
};

class ScriptedBannerZone final : public ScriptedZone<pymo::mediation::IBannerZone> {
public:
    using ScriptedZone::ScriptedZone;
    // Showing neither requires nor clears the loaded flag; a test changes that itself.
    void Show() override { Note("show"); }
    void Hide() override { Note("hide"); }
    void Pause(bool status) override { Note(status ? "pause" : "resume"); }
};

class ScriptedInterstitialZone final : public ScriptedZone<pymo::mediation::IInterstitialZone> {
public:
    using ScriptedZone::ScriptedZone;
    void Show(const std::string& tag) override { Note("show " + tag); }
};

class ScriptedRewardZone final : public ScriptedZone<pymo::mediation::IRewardZone> {
public:
    using ScriptedZone::ScriptedZone;
    void Show(const std::string& tag) override { Note("show " + tag); }
};

}  // namespace pymo_testing
