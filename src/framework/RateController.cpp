/*
 * Leads a rating request to a review or the store page through a chain of callbacks. RateNow
 * passes the gate, then the connection check, and Transition chooses between the in-app review and
 * OpenStorePage. Every deferred step holds a handle to the controller and stops if the controller
 * is gone by then. Initialize has to run first for the voting flag to be stored and the in-app
 * review to be available.
 */
#include "framework/RateController.h"

#include "framework/IInternetConnection.h"
#include "framework/IOSNativeReview.h"
#include "framework/ServicesIds.h"
#include "platform/Container.h"
#include "platform/UrlOpener.h"

namespace framework {

void RateController::Inject(platform::Container& container) {
    _internetConnection = container.TryResolve<IInternetConnection>();
    _iosNativeReview = container.TryResolve<IOSNativeReview>();
    opener_ = container.TryResolve<platform::UrlOpener>();
    ids_ = container.TryResolve<ServicesIds>();
    preferences_ = container.TryResolve<platform::IPreferenceStore>();
    gate_.Inject(container);
}

void RateController::Initialize() {
    if (preferences_) _isVotingAvailibale.emplace(*preferences_, std::string(RateAvailablePrefs), true);
    _googleInappReview.emplace();
}

void RateController::RateNow(Callback parentalControlCallback, Callback internetSuccessCallback) {
    gate_.Pass([this, handle = MakeHandle(*this), parentalControlCallback, internetSuccessCallback] {
        if (!handle) return;
        if (parentalControlCallback) parentalControlCallback();
        // Runs only after the gate has let the request through, so the parental callback comes
        // before the internet one. Without a connection service it is called directly, as if
        // online.
        auto online = [this, handle, internetSuccessCallback] {
            if (!handle) return;
            if (internetSuccessCallback) internetSuccessCallback();
            Transition();
        };
        if (_internetConnection)
            _internetConnection->CheckConnection(online, {}, LostInternetMessage::transition);
        else
            online();
    });
}

void RateController::Transition() {
    // Cleared before anything opens, so voting counts as used even when no page can be shown.
    if (_isVotingAvailibale) _isVotingAvailibale->Value(false);
    if (!GoogleInappReviewActive || !_googleInappReview) {
        OpenStorePage();
        return;
    }
    // The store page waits for the review's callback here instead of opening at once.
    _googleInappReview->StartReview([this, handle = MakeHandle(*this)] {
        if (handle) OpenStorePage();
    });
}

void RateController::OpenStorePage() {
    if (opener_ && ids_) (void)opener_->Open(ids_->VotingURL);
}

void RateInstaller::Install(platform::Container& container, bool googleInappReviewActive) {
    // A static switch, shared by all instances and read at each Transition, so it also affects a
    // controller that already exists.
    RateController::GoogleInappReviewActive = googleInappReviewActive;
    container.BindInterfacesAndSelfTo<RateController, platform::IInitializable>().FromNewComponentOnNewGameObject("RateController");
}

}  // namespace framework
