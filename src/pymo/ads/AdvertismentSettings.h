#pragma once
#include <array>

#include "framework/ui/PopupId.h"

namespace pymo::mediation {

struct AdvertismentSettings {
    // The popups whose opening pauses the banner; none in this app.
    static constexpr std::array<framework::PopupId, 0> BannerAutoHidePopupsList{};
};

}  // namespace pymo::mediation
