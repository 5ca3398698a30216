/*
 * Runs a developer screen over the live mediation: one button per zone, coloured by its load
 * state, a log filtered to ad lines, and a text of timers. The controller rebuilds the buttons
 * when the screen is enabled or when an ad type's pointer changes. A tap on a button either starts
 * a load, after switching the automatic waterfall off, or hands the zone back to the controller to
 * be shown. That switch belongs to the mediation controller, so it outlasts the hiding of this
 * screen; StartWaterfall turns it on again.
 */
#include "pymo/ads/MediationTestSuite.h"

#include <cmath>

#include <fmt/format.h>

#include "framework/DebugServiceTagConsts.h"
#include "framework/IDebugService.h"
#include "framework/ILocalizationController.h"
#include "platform/Collider.h"
#include "platform/Container.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"
#include "platform/TextLabel.h"
#include "platform/Sprite.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "pymo/ads/AdvertismentBannerController.h"
#include "pymo/ads/IAdsZone.h"
#include "pymo/ads/MediationAds.h"
#include "pymo/ads/MediationController.h"
#include "pymo/ads/MediationSettings.h"

namespace pymo::mediation {

namespace {

std::string NetworkName(const IAdsZone& zone) { return platform::EnumToString(zone.ZoneData().Network); }

}  // namespace

// ----- the log panel -----

void MediationTestSuiteLogPanel::Inject(platform::Container& container) { _debugService = container.TryResolve<framework::IDebugService>(); }

void MediationTestSuiteLogPanel::SetLabel(platform::TextLabel* label) { _logLabel = label ? MakeHandle(*label) : nullptr; }

void MediationTestSuiteLogPanel::Init() {
    if (_debugService) _log = _debugService->OnLog().Subscribe([this](const std::string& line) { LogHandler(line); });
}

void MediationTestSuiteLogPanel::LogHandler(const std::string& line) {
    // Lines without the ads tag are dropped here, before they can push ad lines out of the list.
    if (line.find(framework::DebugServiceTagConsts::ADS) == std::string::npos) return;
    // The newest line is at the front, so the one given up when the list is full is the oldest.
    // Removing before adding keeps the list within kMaxLines.
    if (_logList.size() >= kMaxLines) _logList.pop_back();
    _logList.push_front(line);
    auto* label = _logLabel.Get();
    if (!label) return;
    std::string text;
    for (const auto& kept : _logList) text += kept + "\n";
    label->SetText(std::move(text));
    // Counted in pixels, one kLineHeight for each kept line plus the padding, and then converted
    // to the label's units.
    const float height = (static_cast<float>(_logList.size()) * kLineHeight + kPadding) * kTestSuiteUnitsPerPixel;
    label->SetRectSize({label->RectSize().x, height});
    // The rectangle grows downwards from the panel's top.
    label->GetTransform().SetLocalPosition({0, -height / 2, 0});
}

// ----- a zone's button -----

MediationTestSuiteAdsZoneButton::MediationTestSuiteAdsZoneButton(MediationTestSuiteController& testSuite, MediationController& mediation)
    : _testSuiteController(MakeHandle(testSuite)), _mediationController(&mediation) {}

void MediationTestSuiteAdsZoneButton::SetParts(platform::Renderable* image, platform::TextLabel* label, platform::InterfaceItem* item) {
    _image = image ? MakeHandle(*image) : nullptr;
    _label = label ? MakeHandle(*label) : nullptr;
    _click = item ? item->OnClick.Subscribe([this] { Click(); }) : platform::Subscription();
}

void MediationTestSuiteAdsZoneButton::Init(std::shared_ptr<IAdsZone> zone) {
    // Held weakly: the button does not keep a zone alive, and its methods do nothing once the zone
    // is gone.
    _adsZone = zone;
    Refresh();
}

void MediationTestSuiteAdsZoneButton::Refresh() {
    const auto zone = _adsZone.lock();
    if (!zone) return;
    // Loaded is tested first, so a zone that reports both states is shown as loaded.
    if (auto* image = _image.Get()) image->SetColor(zone->IsLoaded() ? kLoaded : zone->IsLoadingInProgress() ? kLoading : kIdle);
    if (auto* label = _label.Get())
        // The network's line is the label's first; the text layout has no size markup.
        label->SetText(fmt::format("{0}{1}\n{2}", NetworkName(*zone), IsThisCurrentBanner() ? "(*)" : "", zone->ZoneData().ZoneId));
}

// Compares the network and the zone id rather than addresses, and answers false for other formats
// and while no banner is on screen.
bool MediationTestSuiteAdsZoneButton::IsThisCurrentBanner() const {
    const auto zone = _adsZone.lock();
    if (!zone || zone->GetAdType() != AdType::Banner) return false;
    const auto* banners = _mediationController->MediationBanner();
    const auto* shown = banners ? banners->ShowedBannerZone() : nullptr;
    return shown && shown->ZoneData().Network == zone->ZoneData().Network && shown->ZoneData().ZoneId == zone->ZoneData().ZoneId;
}

void MediationTestSuiteAdsZoneButton::Click() {
    const auto zone = _adsZone.lock();
    if (!zone) return;
    // The banner on screen counts as loading to the mediation; a tap on it hides it.
    if (zone->IsLoaded() || IsThisCurrentBanner()) {
        if (auto* testSuite = _testSuiteController.Get()) testSuite->ShowZone(*zone);
        return;
    }
    // A second tap during a load neither starts another one nor touches the waterfall switch.
    if (zone->IsLoadingInProgress()) return;
    // Manual loads would race the automatic waterfall for the same zones.
    if (_mediationController->WaterfallState()) _mediationController->SetWaterfallState(false);
    zone->Load();
    // Updates the colour at once if the load has already changed the zone's state.
    Refresh();
}

// ----- the screen -----

void MediationTestSuiteController::Inject(platform::Container& container) {
    // The localization and banner controllers may be absent and are checked at each use; the
    // mediation controller is required.
    _diContainer = &container;
    _localizationController = container.TryResolve<framework::ILocalizationController>();
    _mediationController = &container.Resolve<MediationController>();
    _bannerController = container.TryResolve<AdvertismentBannerController>();
}

void MediationTestSuiteController::SetParts(Parts parts) { _parts = parts; }

void MediationTestSuiteController::AddWidget(platform::InterfaceItem& item, std::function<void()> action) {
    _widgets += item.OnClick.Subscribe(std::move(action));
}

void MediationTestSuiteController::Initialize() {
    if (_parts.versionLabel) _parts.versionLabel->SetText(std::string(Consts::Version));
    if (_parts.logPanel) _parts.logPanel->Init();
    // Subscribed here rather than in Show, so passes that happen while the screen is hidden also
    // restart the cache timer.
    _cache = _mediationController->OnCache.Subscribe([this] { _lastCacheTime = Now(); });
}

void MediationTestSuiteController::Show() {
    GetGameObject().SetActive(true);
    if (_parts.localizationLabel && _localizationController) _parts.localizationLabel->SetText(_localizationController->CurrentRawLanguageCode());
}

void MediationTestSuiteController::Hide() {
    GetGameObject().SetActive(false);
}

bool MediationTestSuiteController::IsShowed() const { return GetGameObject().ActiveSelf(); }

// Tying the rebuild to activation gives a reopened screen buttons for the zones that exist now.
void MediationTestSuiteController::OnEnable() { RebuildButtons(); }

void MediationTestSuiteController::RebuildButtons() {
    // The buttons' objects are destroyed before the list is cleared, since the handles are the way
    // to reach them. A button that is already gone is skipped.
    for (const auto& handle : _buttons)
        if (auto* button = handle.Get()) button->GetGameObject().Destroy();
    _buttons.clear();
    // These three are remembered so that Update can tell when the mediation has made or replaced
    // an ad type.
    _mediationBanner = _mediationController->MediationBanner();
    _mediationInterstitial = _mediationController->MediationInterstitial();
    _mediationReward = _mediationController->MediationReward();
    // A format the mediation has no ad type for (no data yet, or none listed) has no buttons.
    MakeButtons(_mediationController->MediationBanner(), _parts.bannerParent);
    MakeButtons(_mediationController->MediationInterstitial(), _parts.interstitialParent);
    MakeButtons(_mediationController->MediationReward(), _parts.rewardParent);
    // Applies the chosen tab again, so a rebuild leaves the same format visible.
    SwitchAdType(_adTypeValue);
}

// Fills columns from the top down and centres the group of columns around x = 0. If CountInColumn
// were 4, n = 10 would give (10 + 3) / 4 = 3 columns, and k = 5 would give x = (-1 + 1) *
// ButtonOffsetX = 0, the middle column, and y = -ButtonOffsetY, its second row. The result is in
// pixels.
platform::Vec3 MediationTestSuiteController::ButtonPosition(int k, int n) {
    const int columns = (n + CountInColumn - 1) / CountInColumn;
    const float x = ((1.0f - static_cast<float>(columns)) * 0.5f + static_cast<float>(k / CountInColumn)) * ButtonOffsetX;
    const float y = static_cast<float>(k % CountInColumn) * -ButtonOffsetY;
    return {x, y, 0};
}

void MediationTestSuiteController::MakeButtons(const AbstractMediationAds* ads, platform::GameObject* parent) {
    if (!ads || !parent) return;
    const auto& zones = ads->Zones();
    const int n = static_cast<int>(zones.size());
    for (int k = 0; k < n; ++k) {
        auto& button = MakeZoneButton(*parent);
        auto& object = button.GetGameObject();
        object.SetName(fmt::format("{0}<{1}>", NetworkName(*zones[k]), zones[k]->ZoneData().ZoneId));
        object.GetTransform().SetLocalScale({1, 1, 1});
        const auto pixels = ButtonPosition(k, n);
        // ButtonPosition works in pixels, while the transform takes world units.
        object.GetTransform().SetLocalPosition({pixels.x * kUnitsPerPixel, pixels.y * kUnitsPerPixel, 0});
        button.Init(zones[k]);
        _buttons.push_back(MakeHandle(button));
    }
}

MediationTestSuiteAdsZoneButton& MediationTestSuiteController::MakeZoneButton(platform::GameObject& parent) {
    auto& object = parent.CreateChild("ZoneButton");
    // The layer is set on the button and on both of its children, so that they are all on the same
    // layer as the parent.
    object.SetLayer(parent.Layer());
    auto& imageObject = object.CreateChild("Image");
    imageObject.SetLayer(parent.Layer());
    // The image is one pixel, so its scale is the button's size in units divided by the units that
    // a pixel covers.
    imageObject.GetTransform().SetLocalScale({kButtonSize.x / kUnitsPerPixel, kButtonSize.y / kUnitsPerPixel, 1});
    // One white pixel, tinted with the zone's state.
    auto& image = _diContainer->InstantiateComponent<platform::Sprite>(imageObject, "Common", "White");
    auto& labelObject = object.CreateChild("Label");
    labelObject.SetLayer(parent.Layer());
    // The small step in depth keeps the text off the plane of the image.
    labelObject.GetTransform().SetLocalPosition({0, 0, -0.1f});
    auto& label = _diContainer->InstantiateComponent<platform::TextLabel>(labelObject, "", std::string(platform::Fonts::kRegular), 24.0f);
    label.SetRectSize(kButtonSize);
    label.SetAlignment(platform::TextAlignment::Center);
    label.SetColor(platform::Color::Black());
    auto& item = _diContainer->InstantiateComponent<platform::InterfaceItem>(object);
    // The collider has the same size as the image, so the area that takes taps matches what is
    // drawn.
    _diContainer->InstantiateComponent<platform::Collider>(object, kButtonSize);
    auto& button = _diContainer->InstantiateComponent<MediationTestSuiteAdsZoneButton>(object, *this, *_mediationController);
    // Comes last because it needs the finished image, label and item; it also subscribes the
    // button to the item's click.
    button.SetParts(&image, &label, &item);
    return button;
}

// Leaves out buttons that are gone. The pointers should not be kept across RebuildButtons, which
// destroys the objects behind them.
std::vector<MediationTestSuiteAdsZoneButton*> MediationTestSuiteController::Buttons() const {
    std::vector<MediationTestSuiteAdsZoneButton*> buttons;
    for (const auto& handle : _buttons)
        if (auto* button = handle.Get()) buttons.push_back(button);
    return buttons;
}

// 0 shows the banners, 1 the interstitials and 2 the rewarded zones; another value hides all three
// groups. The value is stored so that a rebuild can apply it again.
void MediationTestSuiteController::SwitchAdType(int value) {
    _adTypeValue = value;
    if (_parts.bannerParent) _parts.bannerParent->SetActive(value == 0);
    if (_parts.interstitialParent) _parts.interstitialParent->SetActive(value == 1);
    if (_parts.rewardParent) _parts.rewardParent->SetActive(value == 2);
}

// Restores the automatic waterfall after a manual load from a zone button has switched it off.
void MediationTestSuiteController::StartWaterfall() {
    if (!_mediationController->WaterfallState()) _mediationController->SetWaterfallState(true);
}

// The counterpart of ShowZone, which stops the rotation when a banner is tapped.
void MediationTestSuiteController::StartBannersRotation() {
    if (_bannerController) _bannerController->SetRotationState(true);
}

void MediationTestSuiteController::ShowZone(IAdsZone& zone) {
    switch (zone.GetAdType()) {
    case AdType::Banner: {
        auto* banners = _mediationController->MediationBanner();
        if (!banners) return;
        // The rotation is stopped first, so that it does not replace the banner picked by hand.
        if (_bannerController) _bannerController->SetRotationState(false);
        // Read before Hide, so that the comparison below sees the banner that was on screen at the
        // tap.
        const IBannerZone* shown = banners->ShowedBannerZone();
        banners->Hide();
        // A tap on the banner on screen only hides it.
        if (shown == &zone) return;
        banners->ShowZone(dynamic_cast<IBannerZone*>(&zone));
        return;
    }
    case AdType::Interstitial:
        if (auto* interstitials = _mediationController->MediationInterstitial()) interstitials->ShowZone(dynamic_cast<IInterstitialZone*>(&zone), "");
        return;
    case AdType::Rewarded:
        if (auto* rewards = _mediationController->MediationReward()) rewards->ShowZone(dynamic_cast<IRewardZone*>(&zone), "");
        return;
    default:
        return;
    }
}

// Unscaled time keeps running when the game's time scale is lowered or set to zero, so the cache
// timer does too.
double MediationTestSuiteController::Now() const { return GetWorld().GetTime().UnscaledTimeSinceStart(); }

std::string MediationTestSuiteController::TimersText() const {
    // A pass 12 seconds ago with a drawn period of 45 reads "Cache timer: 12/45 (active)", or
    // "(not active)" while the waterfall is switched off.
    const std::string cache = fmt::format("Cache timer: {0:.0f}/{1:.0f} ({2}active)", Now() - _lastCacheTime, _mediationController->CacheRepeateTime(),
                                          _mediationController->WaterfallState() ? "" : "not ");
    // Stays empty when there is no banner controller or its rotation is off, which leaves the
    // second line of the text blank.
    std::string rotation;
    if (_bannerController && _bannerController->RotationEnabled())
        rotation = fmt::format("Banner rotation timer: {0}/{1}", static_cast<int>(_bannerController->Timer()),
                               static_cast<int>(AdvertismentBannerController::BannerRotationTime));
    return cache + "\n" + rotation;
}

void MediationTestSuiteController::Update() {
    // Opened before the mediation made its ad types: the buttons come once it has.
    if (_mediationBanner != _mediationController->MediationBanner() || _mediationInterstitial != _mediationController->MediationInterstitial() ||
        _mediationReward != _mediationController->MediationReward())
        RebuildButtons();
    // Written anew at each update, because the elapsed time in it keeps changing.
    if (_parts.cacheTimeLabel) _parts.cacheTimeLabel->SetText(TimersText());
}

}  // namespace pymo::mediation
