#pragma once
// The cross-promotion canvas, as far as the Pymo parental view needs it: it shows the gate's view and keeps
// itself active, and the rest of the interface's input blocked, while that view is shown.

#include "framework/IBackButtonListiner.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace framework {
class InputBlockManager;
}

namespace pymo {

class PymoParentalControlView;

class CrosspromoAdsViewController : public platform::Component, public framework::IBackButtonListiner {
public:
    void Inject(platform::Container& container) override;
    // Set by the canvas's scene data.
    void SetParentalControlView(PymoParentalControlView* view);

    void ShowPymoParentControl();
    // Recomputes the canvas's visibility and its input block from what it shows.
    void RefreshState();

    [[nodiscard]] bool ActivateForBackButton() const override { return false; }
    void BackButtonClick() override {}

private:
    framework::InputBlockManager* _inputBlockManager = nullptr;
    platform::Handle<PymoParentalControlView> _parentalControlView;
};

}  // namespace pymo
