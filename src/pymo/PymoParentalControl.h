#pragma once
// The gate's Pymo show mode: the question appears in the cross-promotion canvas instead of the app's gate
// popup. PymoParentalControlView is that canvas's view of the question.

#include "framework/ui/IParentalControlShowMode.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace framework {
class AbstractParentalControl;
class ILocalizationController;
}  // namespace framework
namespace platform {
class TextLabel;
}

namespace pymo::crosspromo {
class CrosspromoAdsViewController;
}

namespace pymo {

class PymoParentalControl final : public framework::IParentalControlShowMode {
public:
    void Inject(platform::Container& container);
    // Nothing without a canvas: the transition then keeps waiting, and nothing leaves the app unasked.
    void Show() override;

private:
    platform::Handle<crosspromo::CrosspromoAdsViewController> _crosspromoAdsViewController;
};

class PymoParentalControlView final : public platform::Component {
public:
    static constexpr const char* kTitleKey = "Popup.ParentalControl.Title";

    void Inject(platform::Container& container) override;
    // Set by the canvas's scene data.
    void SetLabels(platform::TextLabel* titleLabel, platform::TextLabel* questionLabel);

    // Shows the bound gate's question. Without a gate that keeps the waiting transition (the bound one is
    // not such a gate), the view stays hidden.
    void Show();
    void Hide();
    // Closes the view and runs the transition the gate holds, once.
    void Transition();

    [[nodiscard]] bool IsShowed() const;

protected:
    void OnEnable() override;

private:
    void ResultHandler(bool passed);
    void SetShowingState(bool shown);
    void ShowQuestion();

    framework::ILocalizationController* _localizationController = nullptr;
    platform::Handle<crosspromo::CrosspromoAdsViewController> _crosspromoAdsViewController;
    // The gate bound as the app's IParentalControl, when it is one that keeps the waiting transition.
    framework::AbstractParentalControl* _parentalControl = nullptr;
    platform::Handle<platform::TextLabel> _titleLabel;
    platform::Handle<platform::TextLabel> _questionLabel;
    platform::Subscription _result;
};

}  // namespace pymo
