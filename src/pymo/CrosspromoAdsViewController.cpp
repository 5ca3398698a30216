/*
 * Ties the canvas's active flag and the input state to whether the parental view is active.
 * RefreshState reads that flag afresh at each call; ShowPymoParentControl only shows the view and
 * does not call it.
 */
#include "pymo/CrosspromoAdsViewController.h"

#include "framework/ui/InputBlockManager.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "pymo/PymoParentalControl.h"

namespace pymo {

void CrosspromoAdsViewController::Inject(platform::Container& container) {
    _inputBlockManager = container.TryResolve<framework::InputBlockManager>();
}

void CrosspromoAdsViewController::SetParentalControlView(PymoParentalControlView* view) {
    _parentalControlView = view ? MakeHandle(*view) : nullptr;
}

void CrosspromoAdsViewController::ShowPymoParentControl() {
    if (auto* view = _parentalControlView.Get()) view->Show();
}

// A view that is missing or gone counts as hidden, so the canvas goes inactive and the input state
// is set to true.
void CrosspromoAdsViewController::RefreshState() {
    const auto* view = _parentalControlView.Get();
    const bool parentalControlShown = view && view->GetGameObject().ActiveSelf();
    GetGameObject().SetActive(parentalControlShown);
    if (_inputBlockManager) _inputBlockManager->SetInputState(this, !parentalControlShown);
}

}  // namespace pymo
