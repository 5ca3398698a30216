#pragma once
#include <string>

#include "platform/Component.h"
#include "video/SeasonId.h"
#include "video/WindowId.h"

namespace video {

// The menu's state carried across scene changes; lives for the whole run.
class MainMenuConfig : public platform::Component {
public:
    WindowId StartWindowId = WindowId::Video;
    SeasonId SelectedSeasonIndex = SeasonId::Season0;
    std::string WathcedSeriesId;  // empty: none yet
    bool NeedToRestartScene = false;
};

}  // namespace video
