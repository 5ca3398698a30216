/*
 * Builds the parameter lists of the analytics events and sends them through one gate,
 * AbstractEventsGroup::LogEvent, which checks the group's title against the module settings before
 * handing the list to the shared sender. The sender also supplies the game cycle id and, for
 * monetization events, the screen id. The screen group keeps its own current screen between calls,
 * and the ads group sends on its own once Init has subscribed it to the ad controller. Inject must
 * precede all of this.
 */
#include "pymo/analytics/EventsGroups.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "framework/IMonetizationController.h"
#include "framework/ILocalizationController.h"
#include "platform/Container.h"
#include "platform/EnumNames.h"
#include "pymo/IAnalyticsModulesSettings.h"
#include "pymo/ads/AdvertismentController.h"
#include "pymo/analytics/AnalyticsEventsSender.h"

namespace pymo::analytics {

namespace {

std::string Text(std::string_view text) { return std::string(text); }

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void AbstractEventsGroup::Inject(platform::Container& container) {
    _localizationController = &container.Resolve<framework::ILocalizationController>();
    // TryResolve is used for what may be missing: without module settings the group still works
    // but sends nothing, whereas the sender and the localization controller are required.
    _monetizationController = container.TryResolve<framework::IMonetizationController>();
    _analyticsAdvanceEvents = &container.Resolve<AnalyticsAdvanceEventsSender>();
    _modulesSettings = container.TryResolve<IAnalyticsModulesSettings>();
}

void AbstractEventsGroup::LogEvent(const framework::AnalyticsParameters& parameters) const {
    // The title serves both as the module's switch and as the event's name, so changing a
    // GroupTitle changes both at once.
    if (_modulesSettings && _modulesSettings->IsModuleActive(GroupTitle())) _analyticsAdvanceEvents->LogEvent(GroupTitle(), parameters);
}

void FeaturedEventsGroup::LogFeatured(std::string_view action, std::string_view bundleId, AdType adType) const {
    LogEvent({{"action", Text(action)}, {"bundle_id", Text(bundleId)}, {"ad_type", platform::EnumToString(adType)}, {"ad_format", Text(FeaturedAd)}});
}

void FeaturedEventsGroup::LogIcon(std::string_view action, std::string_view bundleId, std::string_view iconType,
                                  const std::optional<IconSettings>& settings) const {
    framework::AnalyticsParameters parameters{
        {"action", Text(action)}, {"bundle_id", Text(bundleId)}, {"ad_type", Text(iconType)}, {"ad_format", Text(IconAd)}};
    // Settings of 30, 5 and 2 become "cooldown-30_limitshow-5_clickDisable-2". Without settings
    // the parameter is left out altogether, not sent empty.
    if (settings)
        parameters.emplace_back("settings", fmt::format("cooldown-{0}_limitshow-{1}_clickDisable-{2}", (*settings)[0], (*settings)[1], (*settings)[2]));
    LogEvent(parameters);
}

void BackfillEventsGroup::Log(std::string_view action, std::string_view bundleId, AdType adType) const {
    LogEvent({{"action", Text(action)}, {"bundle_id", Text(bundleId)}, {"ad_type", platform::EnumToString(adType)}});
}

void AsoEventsGroup::Log(ActivityType activity, ActionType action) const {
    // The cycle goes out as cycle_id here, while the screen and monetization groups send the same
    // value as cycle_number.
    LogEvent({{"activity", platform::EnumToString(activity)}, {"cycle_id", Sender().CurrentGameCycleId()}, {"action", platform::EnumToString(action)}});
}

void GdEventsGroup::Inject(platform::Container& container) {
    // The base call sets the sender and the module settings that LogEvent relies on, so an
    // override must keep it.
    AbstractEventsGroup::Inject(container);
    _advanceEventsData = container.TryResolve<AdvanceEventsData>();
}

// Returns a pointer into the injected data, or null when there is no data or the level has no
// entry; the level overloads then do nothing.
const std::string* GdEventsGroup::SceneScreenId(framework::LevelId level) const {
    if (!_advanceEventsData) return nullptr;
    const auto found = _advanceEventsData->ScenesIds.find(level);
    return found != _advanceEventsData->ScenesIds.end() ? &found->second : nullptr;
}

void GdEventsGroup::StartScreen(std::string_view screenId) {
    if (screenId.empty()) return;
    // Set before LogStatus, which reads the current id from the member: the start event must carry
    // the new screen, not the previous one.
    _currentScreenId = screenId;
    LogStatus("start");
}

void GdEventsGroup::StartScreen(framework::LevelId level) {
    if (const auto* id = SceneScreenId(level)) StartScreen(*id);
}

void GdEventsGroup::ContinueScreen(std::string_view screenId) {
    if (!screenId.empty()) _currentScreenId = screenId;
}

void GdEventsGroup::ContinueScreen(framework::LevelId level) {
    if (const auto* id = SceneScreenId(level)) ContinueScreen(*id);
}

// Reports whichever screen was last started or continued, and leaves the id in place afterwards.
void GdEventsGroup::CompleteScreen() const { LogStatus("finish"); }

void GdEventsGroup::LogStatus(std::string_view status) const {
    LogEvent({{"screen_id", _currentScreenId}, {"cycle_number", Sender().CurrentGameCycleId()}, {"status", Text(status)}});
}

void AbstractMonetizationEventsGroup::LogAction(std::string_view action) const {
    // The screen comes from the sender, not from a member of this group as in the screen events.
    LogEvent({{"action", Text(action)}, {"screen_id", Sender().CurrentScreenId()}, {"cycle_number", Sender().CurrentGameCycleId()}});
}

void AdsEventsGroup::Inject(platform::Container& container) {
    AbstractMonetizationEventsGroup::Inject(container);
    _advertismentController = container.TryResolve<mediation::AdvertismentController>();
}

AdsEventsGroup& AdsEventsGroup::Init() {
    // The size check makes Init repeatable: a second subscription would send each show twice. With
    // no controller nothing is subscribed, and a later call may try again.
    if (!_advertismentController || _subscriptions.Size() > 0) return *this;
    // Both handlers capture this, so the group must stay at the same address while the
    // subscriptions live. Banner shows are left out; a type named Interstitial would be sent as
    // "interstitial_showed".
    _subscriptions += _advertismentController->OnShowed.Subscribe([this](const std::string&, AdType adType) {
        if (adType != AdType::Banner) LogAction(fmt::format("{0}_showed", LowerCase(platform::EnumToString(adType))));
    });
    // Only a rewarded ad's failure is reported; other types that fail to show send nothing.
    _subscriptions += _advertismentController->OnFailedShowed.Subscribe([this](const std::string&, AdType adType) {
        if (adType == AdType::Rewarded) RewardFailed();
    });
    return *this;
}

void AdsEventsGroup::RewardFailed() const { LogAction(fmt::format("{0}_failed", LowerCase(platform::EnumToString(AdType::Rewarded)))); }

}  // namespace pymo::analytics
