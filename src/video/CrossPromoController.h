#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "video/CrossPromoData.h"
#include "video/LanguagePack.h"

namespace platform {
class IPreferenceStore;
class ResourceStore;
struct BuildInfo;
}  // namespace platform

namespace framework {
class IDebugService;
class ILocalizationController;
}  // namespace framework

namespace video {

class VideoConfig;
class VideoManager;

// Turns the cross-promotion list into pseudo-episodes that lead every season. The shipped list is held from
// creation until the logo's load step replaces it.
class CrossPromoController : public platform::Component {
public:
    static constexpr std::string_view kFirstLaunchKey = "CrossPromoFirstLaunch";
    static constexpr std::string_view kSuccessTransitionKey = "WasSucceessTransition";
    [[nodiscard]] static std::string TransitionKey(std::string_view id) { return "Transition" + std::string(id); }

    bool IsLoaded = false;

    void Inject(platform::Container& container) override;

    [[nodiscard]] const CrossPromoData& GetCrossPromoData() const { return _crossPromoData; }
    void SetCrossPromoData(CrossPromoData data) { _crossPromoData = std::move(data); }

    // New pseudo-episodes on every call, for the entries to show now; their season is the first season of
    // the current language's pack.
    [[nodiscard]] std::vector<std::shared_ptr<Series>> GetCrossPromoSeries() const;
    // The same, with the first season of `seasonOwner` as their season (the pack they are put into).
    [[nodiscard]] std::vector<std::shared_ptr<Series>> GetCrossPromoSeriesFor(const LanguagePack& seasonOwner) const;

    [[nodiscard]] bool NeedToShow(const CrossPromoGame& game) const;
    [[nodiscard]] static bool IsLinkExist(const CrossPromoGame& game) { return !game.LinkGooglePlay.empty(); }
    [[nodiscard]] bool WasSucceessTransition() const;

protected:
    void Awake() override;

private:
    [[nodiscard]] std::vector<std::shared_ptr<Series>> MakeSeries(const LanguagePack* seasonOwner) const;
    [[nodiscard]] std::string CurrentLanguageCode() const;

    framework::ILocalizationController* _localizationControllerl = nullptr;
    VideoManager* _videoManager = nullptr;
    VideoConfig* _videoConfig = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;
    const platform::BuildInfo* _buildInfo = nullptr;
    const platform::ResourceStore* _resources = nullptr;
    framework::IDebugService* _debug = nullptr;
    CrossPromoData _crossPromoData;
};

}  // namespace video
