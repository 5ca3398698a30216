/*
 * Offers each back key press to a fixed order of takers and stops at the first. Tick watches the
 * key, while the level changer's load-screen events set the flag that holds back the later steps.
 * Inject must come before Initialize, which subscribes through the level changer, and Dispose ends
 * those subscriptions.
 */
#include "framework/BackButtonController.h"

#include "framework/IBackButtonListiner.h"
#include "framework/LevelChanger.h"
#include "framework/ui/PopupManager.h"
#include "platform/Component.h"
#include "platform/Container.h"
#include "platform/Input.h"
#include "platform/InterfaceItem.h"

namespace framework {

void BackButtonController::Inject(platform::Container& container) {
    _levelChanger = &container.Resolve<LevelChanger>();
    // A context without popups skips the popup rule.
    _popupManager = container.TryResolve<PopupManager>();
    _input = container.TryResolve<platform::Input>();
    if (auto* item = container.TryResolve<platform::InterfaceItem>(BackButtonId)) _backButton = platform::Component::MakeHandle(*item);
    if (auto* item = container.TryResolve<platform::InterfaceItem>(CloseAppButtonId))
        _closeAppButton = platform::Component::MakeHandle(*item);
    _crosspromoAdView = container.TryResolve<IBackButtonListiner>(CrosspromoAdViewId);
}

void BackButtonController::Initialize() {
    _loadScreenEvents += _levelChanger->OnLoadScreenShow.Subscribe([this] { _isSceneLoading = true; });
    _loadScreenEvents += _levelChanger->OnLoadScreenHide.Subscribe([this] { _isSceneLoading = false; });
}

void BackButtonController::Dispose() { _loadScreenEvents.Clear(); }

void BackButtonController::Tick() {
    if (_input && _input->BackKeyUp()) OnBackButtonPressed();
}

void BackButtonController::OnBackButtonPressed() {
    // Asked before the loading check, so this view can take the key even while a load screen is
    // up.
    if (_crosspromoAdView && _crosspromoAdView->ActivateForBackButton()) {
        _crosspromoAdView->BackButtonClick();
        return;
    }
    if (_isSceneLoading) return;
    // The press ends here, so closing a popup does not also click the back item beneath it.
    if (_popupManager && _popupManager->IsAnyPopupsOpened()) {
        _popupManager->ClosePopup();
        return;
    }
    // The handle is looked up at each press; when it gives no item, the close-app item gets the
    // click.
    if (auto* item = _backButton.Get()) {
        item->SimulateClick();
        return;
    }
    if (auto* item = _closeAppButton.Get()) item->SimulateClick();
}

}  // namespace framework
