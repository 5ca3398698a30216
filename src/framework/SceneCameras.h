#pragma once
#include <string_view>
#include <vector>

#include "framework/BaseSceneCamera.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tween.h"

namespace platform {
class TweenEngine;
}

namespace framework {

// The named cameras of a scene: the main camera, the interface camera and any further ones by id.
class SceneCameras : public platform::Component {
public:
    static constexpr std::string_view MainCameraId = "MainCamera";
    static constexpr std::string_view UiCameraId = "UiCamera";

    void Inject(platform::Container& container) override;

    // Scene data.
    void SetMainCamera(BaseSceneCamera camera) { _mainCamera = std::move(camera); }
    void SetUiCamera(BaseSceneCamera camera) { _uiCamera = std::move(camera); }
    void AddAdditionalCamera(AdditionalCamera camera) { _additionalCameras.push_back(std::move(camera)); }

    [[nodiscard]] BaseSceneCamera& MainCamera() { return _mainCamera; }
    [[nodiscard]] BaseSceneCamera& UiCamera() { return _uiCamera; }
    // None for an index outside the list.
    [[nodiscard]] AdditionalCamera* GetAdditionalCamera(int index);
    // "MainCamera", "UiCamera", else the first further camera with that id; none when nothing matches.
    [[nodiscard]] BaseSceneCamera* GetCamera(std::string_view id);

    // A tween of the camera's zoom to `zoom`; a dead tween without a camera or a tween engine.
    platform::Tween ZoomCamera(BaseSceneCamera& camera, float zoom, double seconds);
    // A linear tween of the camera's local position to (x, y, 0).
    platform::Tween MoveCamera(BaseSceneCamera& camera, platform::Vec2 position, double seconds);

private:
    platform::TweenEngine* _tweens = nullptr;
    BaseSceneCamera _mainCamera;
    BaseSceneCamera _uiCamera;
    std::vector<AdditionalCamera> _additionalCameras;
};

}  // namespace framework
