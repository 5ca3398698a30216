#pragma once
// The analytics event groups. Each has a short title, which is also its events' name, builds its events'
// arguments in a fixed order and sends them only while the app record switches its title on.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "framework/IAnalyticsService.h"
#include "framework/LevelId.h"
#include "platform/Event.h"
#include "pymo/PymoEnums.h"
#include "pymo/analytics/AdvanceEventsData.h"

namespace framework {
class IMonetizationController;
class ILocalizationController;
}  // namespace framework
namespace platform {
class Container;
}
namespace pymo {
class IAnalyticsModulesSettings;
}
namespace pymo::mediation {
class AdvertismentController;
}

namespace pymo::analytics {

class AnalyticsAdvanceEventsSender;

class AbstractEventsGroup {
public:
    virtual ~AbstractEventsGroup() = default;
    virtual void Inject(platform::Container& container);

    [[nodiscard]] virtual std::string_view GroupTitle() const = 0;

protected:
    // Dropped unless the group's module is switched on.
    void LogEvent(const framework::AnalyticsParameters& parameters) const;
    [[nodiscard]] AnalyticsAdvanceEventsSender& Sender() const { return *_analyticsAdvanceEvents; }

    framework::ILocalizationController* _localizationController = nullptr;
    // Absent where the SDK's monetization controller is not installed; the groups do not read it.
    framework::IMonetizationController* _monetizationController = nullptr;

private:
    AnalyticsAdvanceEventsSender* _analyticsAdvanceEvents = nullptr;
    const IAnalyticsModulesSettings* _modulesSettings = nullptr;
};

class AbstractCrosspromoEventsGroup : public AbstractEventsGroup {
public:
    static constexpr std::string_view ShowAction = "show";
    static constexpr std::string_view ClickAction = "click";
};

// "FE": featured cross-promotion units and icons.
class FeaturedEventsGroup final : public AbstractCrosspromoEventsGroup {
public:
    static constexpr std::string_view FeaturedAd = "ads";
    static constexpr std::string_view IconAd = "icon";
    // An icon placement's cooldown, show limit and click limit.
    using IconSettings = std::array<int, 3>;

    [[nodiscard]] std::string_view GroupTitle() const override { return "FE"; }

    void ShowFeatured(std::string_view bundleId, AdType adType) const { LogFeatured(ShowAction, bundleId, adType); }
    void ClickFeatured(std::string_view bundleId, AdType adType) const { LogFeatured(ClickAction, bundleId, adType); }
    void ShowIcon(std::string_view bundleId, std::string_view iconType, const std::optional<IconSettings>& settings) const {
        LogIcon(ShowAction, bundleId, iconType, settings);
    }
    void ClickIcon(std::string_view bundleId, std::string_view iconType, const std::optional<IconSettings>& settings) const {
        LogIcon(ClickAction, bundleId, iconType, settings);
    }

private:
    void LogFeatured(std::string_view action, std::string_view bundleId, AdType adType) const;
    void LogIcon(std::string_view action, std::string_view bundleId, std::string_view iconType, const std::optional<IconSettings>& settings) const;
};

// "BF": back-fill cross-promotion units.
class BackfillEventsGroup final : public AbstractCrosspromoEventsGroup {
public:
    [[nodiscard]] std::string_view GroupTitle() const override { return "BF"; }

    void ShowBackfill(std::string_view bundleId, AdType adType) const { Log(ShowAction, bundleId, adType); }
    void ClickBackfill(std::string_view bundleId, AdType adType) const { Log(ClickAction, bundleId, adType); }

private:
    void Log(std::string_view action, std::string_view bundleId, AdType adType) const;
};

// "ASO": the notification-permission and rate requests.
class AsoEventsGroup final : public AbstractEventsGroup {
public:
    enum class ActivityType { Push = 0, Rate = 1 };
    enum class ActionType { Start = 0, Agree = 1, Refuse = 2, Break = 3 };

    [[nodiscard]] std::string_view GroupTitle() const override { return "ASO"; }

    void LogPushAction(ActionType action) const { Log(ActivityType::Push, action); }
    void LogRateAction(ActionType action) const { Log(ActivityType::Rate, action); }

private:
    void Log(ActivityType activity, ActionType action) const;
};

// "GD": screens.
class GdEventsGroup final : public AbstractEventsGroup {
public:
    void Inject(platform::Container& container) override;
    [[nodiscard]] std::string_view GroupTitle() const override { return "GD"; }

    // An empty id changes nothing and sends nothing; a scene without an id likewise.
    void StartScreen(std::string_view screenId);
    void StartScreen(framework::LevelId level);
    // Only takes the id, sending nothing.
    void ContinueScreen(std::string_view screenId);
    void ContinueScreen(framework::LevelId level);
    void CompleteScreen() const;

    [[nodiscard]] const std::string& CurrentScreenId() const { return _currentScreenId; }

private:
    [[nodiscard]] const std::string* SceneScreenId(framework::LevelId level) const;
    void LogStatus(std::string_view status) const;

    const AdvanceEventsData* _advanceEventsData = nullptr;
    std::string _currentScreenId;
};

// "MO": ad shows.
class AbstractMonetizationEventsGroup : public AbstractCrosspromoEventsGroup {
public:
    [[nodiscard]] std::string_view GroupTitle() const override { return "MO"; }
    [[nodiscard]] virtual std::string_view MonetizationType() const = 0;

protected:
    void LogAction(std::string_view action) const;
};

class AdsEventsGroup final : public AbstractMonetizationEventsGroup {
public:
    void Inject(platform::Container& container) override;

    // Follows the ad facade's shows, when there is a facade.
    AdsEventsGroup& Init();
    void ResetCachedScreen() { _cachedScreenId.clear(); }
    void RewardFailed() const;
    [[nodiscard]] std::string_view MonetizationType() const override { return "ADS"; }

private:
    mediation::AdvertismentController* _advertismentController = nullptr;
    std::string _cachedScreenId;
    platform::SubscriptionSet _subscriptions;
};

}  // namespace pymo::analytics

template <>
struct platform::EnumTraits<pymo::analytics::AsoEventsGroup::ActivityType> {
    using E = pymo::analytics::AsoEventsGroup::ActivityType;
    static constexpr EnumMember<E> members[] = {{E::Push, "Push"}, {E::Rate, "Rate"}};
};

template <>
struct platform::EnumTraits<pymo::analytics::AsoEventsGroup::ActionType> {
    using E = pymo::analytics::AsoEventsGroup::ActionType;
    static constexpr EnumMember<E> members[] = {{E::Start, "Start"}, {E::Agree, "Agree"}, {E::Refuse, "Refuse"}, {E::Break, "Break"}};
};
