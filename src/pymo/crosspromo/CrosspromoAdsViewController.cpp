#include "pymo/crosspromo/CrosspromoAdsViewController.h"

#include "framework/ui/InputBlockManager.h"
#include "platform/Container.h"
#include "platform/GameObject.h"

namespace pymo::crosspromo {

void CrosspromoAdsViewController::Inject(platform::Container& container) {
    _inputBlock = container.TryResolve<framework::InputBlockManager>();
}

void CrosspromoAdsViewController::RefreshState() {
    const auto* parental = _parentalControlView.Get();
    const bool parentalShown = parental && parental->ActiveSelf();
    GetGameObject().SetActive(parentalShown);
    if (_inputBlock) _inputBlock->SetInputState(this, !parentalShown);
}

void CrosspromoAdsViewController::SetParentalControlView(platform::GameObject* view, std::function<void()> show) {
    _parentalControlView = view ? view->GetHandle() : platform::Handle<platform::GameObject>();
    _showParentalControlView = std::move(show);
}

void CrosspromoAdsViewController::ShowPymoParentControl() {
    if (_showParentalControlView) _showParentalControlView();
}

}  // namespace pymo::crosspromo
