#pragma once
// The menu's launch counter and rate prompt, run at every entry to the menu: a launch counts when the menu
// is entered from "Logo"; while the count is exactly ten and the prompt was not answered yet, the rate
// popup is shown and the step waits for it. The step always completes: a popup closed without an answer
// reads Cancel.

#include <string_view>

#include "framework/GameOperation.h"

namespace platform {
class IPreferenceStore;
}

namespace framework {

class Dialog;
class LevelChanger;
class PushController;
class SoundManager;

class OpenRateOrPushPopupOnStart : public GameOperation {
public:
    static constexpr std::string_view kLaunchCounterPrefs = "Common.LaunchCounter";
    static constexpr std::string_view kRateRequestedPrefs = "RateRequest.Requested";
    static constexpr std::string_view kPushRequestedPrefs = "PushRequest.Requested";
    static constexpr int kRateLaunch = 10;
    static constexpr double kMusicFadeSeconds = 1.0;
    static constexpr double kAfterAnswerSeconds = 0.5;

    void Inject(platform::Container& container) override;
    void Execute() override;

    [[nodiscard]] bool Waiting() const { return waiting_; }

private:
    void Watch();
    void Finish();

    LevelChanger* _levelChanger = nullptr;
    Dialog* _dialog = nullptr;
    PushController* _pushController = nullptr;
    SoundManager* _soundManager = nullptr;
    platform::IPreferenceStore* preferences_ = nullptr;
    bool waiting_ = false;
};

}  // namespace framework
