/*
 * Looks up the navigator's object once at start and, if it is there, asks for a popup pause every
 * second through a handle, so a tick does nothing once the handle comes back empty.
 */
#include "video/PauseVideoPlayerFromPopup.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "video/VideoPlayerNavigator.h"

namespace video {

void PauseVideoPlayerFromPopup::Start() {
    auto* object = GetWorld().Find(std::string(VideoPlayerNavigator::kObjectName));
    auto* navigator = object ? object->GetComponent<VideoPlayerNavigator>() : nullptr;
    if (!navigator) return;
    _vpNavigator = platform::Component::MakeHandle(*navigator);
    Steps().Every(kPeriod, [this] {
        if (auto* found = _vpNavigator.Get()) found->VideoPauseFromPopup();
    });
}

}  // namespace video
