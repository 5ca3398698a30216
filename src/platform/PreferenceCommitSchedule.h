#pragma once
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"

namespace platform {

// When the preference store's writes are made durable while the app runs: at the end of a frame, at most
// once per interval, so a value written every frame (the session timer) costs one write a second rather
// than one a frame; a kill loses at most that interval. Going to the background and quitting commit at once.
class PreferenceCommitSchedule {
public:
    static constexpr double kInterval = 1.0;

    PreferenceCommitSchedule(IPreferenceStore& store, const IClock& clock, double interval = kInterval)
        : store_(store), clock_(clock), interval_(interval), last_(clock.Now()) {}

    // At the end of every frame; the store writes only when something changed.
    void FrameEnded() {
        const double now = clock_.Now();
        // Sixty frames of 1/60 s add up to a hair under a second.
        if (now - last_ < interval_ - 1e-6) return;
        last_ = now;
        (void)store_.Commit();
    }

    // Whatever the time since the last commit.
    bool CommitNow() {
        last_ = clock_.Now();
        return store_.Commit();
    }

private:
    IPreferenceStore& store_;
    const IClock& clock_;
    double interval_;
    double last_;
};

}  // namespace platform
