/*
 * Holds a scene's cameras, looks them up by index or id, and starts zoom and move tweens on them.
 * The tweens need the engine that Inject resolves; without it, or without a camera to act on,
 * callers get an empty tween.
 */
#include "framework/SceneCameras.h"

#include "platform/Container.h"
#include "platform/Easing.h"
#include "platform/Transform.h"
#include "platform/TweenEngine.h"
#include "platform/TweenShortcuts.h"

namespace framework {

void SceneCameras::Inject(platform::Container& container) { _tweens = container.TryResolve<platform::TweenEngine>(); }

AdditionalCamera* SceneCameras::GetAdditionalCamera(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _additionalCameras.size()) return nullptr;
    // The pointer goes into the vector's storage, so a later AddAdditionalCamera can invalidate
    // it.
    return &_additionalCameras[static_cast<std::size_t>(index)];
}

BaseSceneCamera* SceneCameras::GetCamera(std::string_view id) {
    if (id == MainCameraId) return &_mainCamera;
    if (id == UiCameraId) return &_uiCamera;
    for (auto& camera : _additionalCameras)
        if (camera.Id() == id) return &camera;
    return nullptr;
}

platform::Tween SceneCameras::ZoomCamera(BaseSceneCamera& camera, float zoom, double seconds) {
    if (!_tweens || !camera.Camera()) return {};
    // Both lambdas hold the camera by reference, so it must stay at the same address while the
    // tween runs.
    return _tweens->To([&camera] { return camera.Zoom(); }, [&camera](float value) { camera.SetZoom(value); }, zoom, seconds);
}

platform::Tween SceneCameras::MoveCamera(BaseSceneCamera& camera, platform::Vec2 position, double seconds) {
    auto* transform = camera.Transform();
    if (!_tweens || !transform) return {};
    auto tween = platform::MoveLocal(*_tweens, *transform, {position.x, position.y, 0}, seconds);
    tween.SetEase(platform::Ease::Linear);
    return tween;
}

}  // namespace framework
