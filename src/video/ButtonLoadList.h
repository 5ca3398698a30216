#pragma once
// The downloaded-list and liked-list buttons beside the season tabs.
#include "framework/ui/AbstractButton.h"
#include "video/SeasonId.h"

namespace platform {
class GameObject;
}
namespace framework {
class SoundManager;
}

namespace video {

class ISeriesDownloads;
class MainMenuConfig;
class SeasonController;
class VideoConfig;

class ButtonLoadList : public framework::AbstractButton {
public:
    static constexpr const char* kEmptyLikesSound = "s_downloadError";

    void Inject(platform::Container& container) override;
    // Scene data.
    void Setup(SeasonId seasonIndex, SeasonController* controller, platform::GameObject* enableIcon, platform::GameObject* disableIcon) {
        SeasonIndex = seasonIndex;
        _seasonController = controller;
        _enableIcon = enableIcon;
        _disableIcon = disableIcon;
    }

    void SetState(bool newState);
    void RefreshState();

    SeasonId SeasonIndex = SeasonId::DownloadList;
    bool IsEnable = false;

protected:
    void ButtonAction() override;

private:
    VideoConfig* _videoCfg = nullptr;
    MainMenuConfig* _mmConfig = nullptr;
    framework::SoundManager* _sndManager = nullptr;
    ISeriesDownloads* _downloads = nullptr;
    SeasonController* _seasonController = nullptr;
    platform::GameObject* _enableIcon = nullptr;
    platform::GameObject* _disableIcon = nullptr;
};

}  // namespace video
