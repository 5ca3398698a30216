/*
 * Runs one start-up step that ends in InvokeEvent, either at once or after a modal popup has
 * closed. Execute updates the stored values and picks the path; on the popup path Watch polls the
 * dialog by rescheduling itself until a result appears, and Finish ends the step. Watch uses the
 * dialog and the preferences unchecked, as Execute reaches it only with both present.
 */
#include "framework/OpenRateOrPushPopupOnStart.h"

#include <string>

#include "framework/LevelChanger.h"
#include "framework/PushController.h"
#include "framework/SoundManager.h"
#include "framework/ui/Dialog.h"
#include "platform/Container.h"
#include "platform/PreferenceStore.h"

namespace framework {

void OpenRateOrPushPopupOnStart::Inject(platform::Container& container) {
    _levelChanger = container.TryResolve<LevelChanger>();
    _dialog = container.TryResolve<Dialog>();
    _pushController = container.TryResolve<PushController>();
    _soundManager = container.TryResolve<SoundManager>();
    preferences_ = container.TryResolve<platform::IPreferenceStore>();
}

void OpenRateOrPushPopupOnStart::Execute() {
    if (!preferences_) {
        InvokeEvent();
        return;
    }
    auto& prefs = *preferences_;
    prefs.SetInt(std::string(kPushRequestedPrefs), 1);
    if (_soundManager) _soundManager->StopSound(SoundKeyType::tag, SoundManager::MusicTag, static_cast<float>(kMusicFadeSeconds));
    const std::string counterKey(kLaunchCounterPrefs);
    // Counted before the test below: a stored 9 becomes 10 and prompts in this same run. Entering
    // from another scene leaves the 10 in place, so the prompt can come again.
    if (_levelChanger && _levelChanger->PreviousScene() == LevelId::Logo) prefs.SetInt(counterKey, prefs.GetInt(counterKey, 0) + 1);
    if (_dialog && prefs.GetInt(counterKey, 0) == kRateLaunch && prefs.GetInt(std::string(kRateRequestedPrefs), 0) == 0) {
        waiting_ = true;
        _dialog->ShowModal(PopupId::PopupRate);
        Watch();
        return;
    }
    InvokeEvent();
}

void OpenRateOrPushPopupOnStart::Watch() {
    Steps().After(Dialog::kPollPeriod, [this] {
        switch (_dialog->ModalResult) {
            case ModalResult::None: Watch(); return;
            case ModalResult::Ok:
                // Cancel stores nothing, and neither does an Ok when another window was the last
                // one.
                if (_dialog->LastWindow == PopupId::PopupRate) preferences_->SetInt(std::string(kRateRequestedPrefs), 1);
                break;
            case ModalResult::Cancel: break;
        }
        Steps().After(kAfterAnswerSeconds, [this] { Finish(); }, "RateAnswered");
    }, "RateWatcher");
}

void OpenRateOrPushPopupOnStart::Finish() {
    waiting_ = false;
    InvokeEvent();
}

}  // namespace framework
