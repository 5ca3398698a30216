#pragma once
// The common gate: with the question on (forced on, or a Premium build) a transition is kept, a new
// question is prepared and shown, and the transition runs only once the adult has passed; otherwise it runs
// at once. Inside a transition that passed, further gated transitions of the same flow run at once (the
// rate flow passes the gate, then rating would ask again).

#include "framework/ui/IParentalControl.h"
#include "framework/ui/IParentalControlShowMode.h"
#include "framework/ui/ParentalControlSettings.h"

namespace platform {
class Container;
}

namespace framework {

class AbstractParentalControl : public IParentalControl {
public:
    void Inject(platform::Container& container);

    [[nodiscard]] platform::Event<bool>& OnParentalControlResult() override { return onResult_; }
    void ControlTransition(Transition transition, ParentalControlShowMode showMode) override;

    // The transition waiting for the gate (empty when none waits).
    [[nodiscard]] const Transition& GetTransition() const { return _transition; }
    [[nodiscard]] bool HasTransition() const { return static_cast<bool>(_transition); }
    // Whether the current question has been answered right.
    [[nodiscard]] virtual bool IsPassed() const = 0;
    // Runs the waiting transition once, only after a pass; false when nothing ran.
    bool RunTransition();
    // Forgets the waiting transition (the gate was closed without a pass).
    void DropTransition() { _transition = {}; }

    [[nodiscard]] const ParentalControlSettings& Settings() const { return settings_; }
    void SetSettings(const ParentalControlSettings& settings) { settings_ = settings; }

protected:
    // Sets up a new question.
    virtual void PrepareToControl() = 0;
    void Result(bool passed) { onResult_.Raise(passed); }

private:
    void RunApproved(const Transition& transition);

    platform::Event<bool> onResult_;
    ParentalControlSettings settings_;
    IParentalControlShowMode* _popupShowMode = nullptr;
    IParentalControlShowMode* _pymoShowMode = nullptr;
    Transition _transition;
    int approvedDepth_ = 0;
};

}  // namespace framework
