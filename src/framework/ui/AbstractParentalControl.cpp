/*
 * Decides whether a transition runs at once or waits for an answer. ControlTransition stores it
 * and shows a question, and RunTransition later takes it out and runs it once the question is
 * passed. Both end in RunApproved, whose depth count lets a transition requested inside a running
 * one skip the question.
 */
#include "framework/ui/AbstractParentalControl.h"

#include "platform/Container.h"

namespace framework {

void AbstractParentalControl::Inject(platform::Container& container) {
    if (auto* settings = container.TryResolve<ParentalControlSettings>()) settings_ = *settings;
    _popupShowMode = container.TryResolve<IParentalControlShowMode>(ParentalControlShowMode::Popup);
    _pymoShowMode = container.TryResolve<IParentalControlShowMode>(ParentalControlShowMode::Pymo);
}

void AbstractParentalControl::ControlTransition(Transition transition, ParentalControlShowMode showMode) {
    if (!transition) return;
    if (approvedDepth_ > 0 || !settings_.AsksQuestion()) {
        RunApproved(transition);
        return;
    }
    _transition = std::move(transition);
    PrepareToControl();
    IParentalControlShowMode* mode = showMode == ParentalControlShowMode::Popup || !_pymoShowMode ? _popupShowMode : _pymoShowMode;
    // Without a way to ask, the transition waits: nothing leaves the app unasked.
    if (mode) mode->Show();
}

bool AbstractParentalControl::RunTransition() {
    if (!IsPassed() || !_transition) return false;
    // Emptied before the call, so a nested RunTransition finds nothing and returns false.
    Transition transition = std::exchange(_transition, {});
    RunApproved(transition);
    return true;
}

void AbstractParentalControl::RunApproved(const Transition& transition) {
    // The destructor lowers the count even if the transition throws; a count left above zero would
    // skip later questions.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(approvedDepth_);
    transition();
}

}  // namespace framework
