#pragma once
// The cross-promotion canvas, as far as the Pymo parental view needs it: it shows the gate's view and stays
// active, with the rest of the interface's input blocked, while that view is shown.

#include <functional>

#include "framework/IBackButtonListiner.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace framework {
class InputBlockManager;
}
namespace platform {
class GameObject;
}

namespace pymo::crosspromo {

class CrosspromoAdsViewController final : public platform::Component, public framework::IBackButtonListiner {
public:
    void Inject(platform::Container& container) override;

    void RefreshState();

    // The parental-gate view inside the canvas: its object (active while it shows) and how to show it.
    void SetParentalControlView(platform::GameObject* view, std::function<void()> show);
    void ShowPymoParentControl();

    [[nodiscard]] bool ActivateForBackButton() const override { return false; }
    void BackButtonClick() override {}

private:
    framework::InputBlockManager* _inputBlock = nullptr;
    platform::Handle<platform::GameObject> _parentalControlView;
    std::function<void()> _showParentalControlView;
};

}  // namespace pymo::crosspromo
