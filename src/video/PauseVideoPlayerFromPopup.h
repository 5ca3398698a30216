#pragma once
// Placed on the popups that may open over the player: while the popup exists, the video stays paused
// (checked every second). Outside the player scene it does nothing.
#include "platform/Component.h"
#include "platform/Handle.h"

namespace video {

class VideoPlayerNavigator;

class PauseVideoPlayerFromPopup : public platform::Component {
public:
    static constexpr double kPeriod = 1.0;

protected:
    void Start() override;

private:
    platform::Handle<VideoPlayerNavigator> _vpNavigator;
};

}  // namespace video
