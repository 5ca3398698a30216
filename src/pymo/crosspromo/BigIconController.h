#pragma once
// Decides whether the big-icon gift screen may open (a game screen asks it with TryToShow): only while the
// stored switch "CROSSPROMO_BIG_ICON_AVAILABLE" is on and the big placement is available with its picture
// and record. While the gift is up, the banner rotation is paused.

#include <functional>
#include <memory>
#include <string_view>

#include "framework/SerializedPrefs.h"

namespace framework {
class ILocalizationController;
}

namespace platform {
class Container;
}

namespace pymo::mediation {
class AdvertismentBannerController;
}

namespace pymo::crosspromo {

class CrosspromoAdsViewController;
class CrosspromoController;
class CrosspromoLoadManager;

class BigIconController {
public:
    static constexpr std::string_view BigIconAvailablePrefs = "CROSSPROMO_BIG_ICON_AVAILABLE";

    void Inject(platform::Container& container);

    void SetAvailable(bool state);
    [[nodiscard]] bool Available() const;
    // Whether the gift screen opened; `hideCallback` runs when it closes.
    bool TryToShow(std::function<void()> hideCallback = {});

private:
    void PauseBanner(bool paused);

    std::unique_ptr<framework::SerializedPrefsBool> _available;
    framework::ILocalizationController* _localizationController = nullptr;
    mediation::AdvertismentBannerController* _bannerController = nullptr;
    CrosspromoController* _crosspromoController = nullptr;
    CrosspromoLoadManager* _crosspromoLoadManager = nullptr;
    platform::Container* _container = nullptr;
};

}  // namespace pymo::crosspromo
