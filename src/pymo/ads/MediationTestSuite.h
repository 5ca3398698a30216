#pragma once
// The developer screen over the ad mediation: every zone of the three formats as a coloured button (loaded,
// loading, idle) that loads the zone or shows it on a tap, the timers of the caching pass and of the banner
// rotation, and the last advertising lines of the developer log. Opening it is the one call Show(). It
// covers the app with its own camera above every other, whose veil swallows the touches meant for the app
// beneath: the global input switch would silence the screen's own buttons too.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/LifecycleHooks.h"
#include "platform/Math.h"

namespace framework {
class IDebugService;
class ILocalizationController;
}  // namespace framework
namespace platform {
class GameObject;
class InterfaceItem;
class Renderable;
class TextLabel;
}  // namespace platform

namespace pymo::mediation {

class AbstractMediationAds;
class AdvertismentBannerController;
class IAdsZone;
class MediationController;
class MediationTestSuiteController;

// The screen's layout is in its design pixels, 100 to a world unit.
inline constexpr float kTestSuiteUnitsPerPixel = 0.01f;

// The advertising lines of the developer log, newest first.
class MediationTestSuiteLogPanel final : public platform::Component {
public:
    static constexpr std::size_t kMaxLines = 50;
    static constexpr float kLineHeight = 38;
    static constexpr float kPadding = 10;

    void Inject(platform::Container& container) override;
    void SetLabel(platform::TextLabel* label);
    // Collects from now on, also while the screen is hidden.
    void Init();
    void LogHandler(const std::string& line);
    [[nodiscard]] const std::deque<std::string>& Lines() const { return _logList; }

private:
    framework::IDebugService* _debugService = nullptr;
    platform::Handle<platform::TextLabel> _logLabel;
    std::deque<std::string> _logList;
    platform::Subscription _log;
};

class MediationTestSuiteAdsZoneButton final : public platform::Component {
public:
    static constexpr platform::Color kLoaded{0.57f, 1.0f, 0.53f, 1.0f};
    static constexpr platform::Color kLoading{1.0f, 0.51f, 0.0f, 1.0f};
    static constexpr platform::Color kIdle{1.0f, 0.32f, 0.38f, 1.0f};

    MediationTestSuiteAdsZoneButton(MediationTestSuiteController& testSuite, MediationController& mediation);
    // The background picture, the label and the widget whose click taps the button.
    void SetParts(platform::Renderable* image, platform::TextLabel* label, platform::InterfaceItem* item);

    void Init(std::shared_ptr<IAdsZone> zone);
    // Loading: nothing; loaded: shown; idle: loaded by hand (the automatic waterfall stops first).
    void Click();
    // The zone is the banner on screen.
    [[nodiscard]] bool IsThisCurrentBanner() const;
    [[nodiscard]] std::shared_ptr<IAdsZone> Zone() const { return _adsZone.lock(); }
    // Colour and label from the zone's state now (also done every frame).
    void Refresh();

protected:
    void Update() override { Refresh(); }

private:
    platform::Handle<MediationTestSuiteController> _testSuiteController;
    MediationController* _mediationController = nullptr;
    platform::Handle<platform::Renderable> _image;
    platform::Handle<platform::TextLabel> _label;
    std::weak_ptr<IAdsZone> _adsZone;
    platform::Subscription _click;
};

class MediationTestSuiteController final : public platform::Component, public platform::IInitializable {
public:
    static constexpr float ButtonOffsetX = 450;
    static constexpr float ButtonOffsetY = 100;
    static constexpr int CountInColumn = 7;
    static constexpr float kUnitsPerPixel = kTestSuiteUnitsPerPixel;
    static constexpr platform::Vec2 kButtonSize{4.2f, 0.9f};

    struct Parts {
        platform::GameObject* bannerParent = nullptr;
        platform::GameObject* interstitialParent = nullptr;
        platform::GameObject* rewardParent = nullptr;
        platform::TextLabel* cacheTimeLabel = nullptr;
        platform::TextLabel* versionLabel = nullptr;
        platform::TextLabel* localizationLabel = nullptr;
        MediationTestSuiteLogPanel* logPanel = nullptr;
    };

    void Inject(platform::Container& container) override;
    void SetParts(Parts parts);
    // A widget of the template whose click runs `action` (the close button, the picker, the two starts).
    void AddWidget(platform::InterfaceItem& item, std::function<void()> action);
    void Initialize() override;

    void Show();
    void Hide();
    [[nodiscard]] bool IsShowed() const;

    // 0 banners, 1 interstitials, 2 rewarded ads: the picker's value.
    void SwitchAdType(int value);
    [[nodiscard]] int AdTypeValue() const { return _adTypeValue; }
    void StartWaterfall();
    void StartBannersRotation();
    void ShowZone(IAdsZone& zone);

    // Where the k-th of n zone buttons stands: columns of 7, centred, 450 apart; rows 100 apart downwards.
    [[nodiscard]] static platform::Vec3 ButtonPosition(int k, int n);
    [[nodiscard]] std::vector<MediationTestSuiteAdsZoneButton*> Buttons() const;
    // The timer label's text now.
    [[nodiscard]] std::string TimersText() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void RebuildButtons();
    void MakeButtons(const AbstractMediationAds* ads, platform::GameObject* parent);
    MediationTestSuiteAdsZoneButton& MakeZoneButton(platform::GameObject& parent);
    [[nodiscard]] double Now() const;

    platform::Container* _diContainer = nullptr;
    framework::ILocalizationController* _localizationController = nullptr;
    MediationController* _mediationController = nullptr;
    AdvertismentBannerController* _bannerController = nullptr;
    Parts _parts;
    int _adTypeValue = 0;
    // The ad types the buttons were made from; only compared, never read.
    const void* _mediationBanner = nullptr;
    const void* _mediationInterstitial = nullptr;
    const void* _mediationReward = nullptr;
    // The app's start stands for "never" until the first caching pass.
    double _lastCacheTime = 0;
    std::vector<platform::Handle<MediationTestSuiteAdsZoneButton>> _buttons;
    platform::Subscription _cache;
    platform::SubscriptionSet _widgets;
};

}  // namespace pymo::mediation
