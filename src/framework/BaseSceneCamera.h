#pragma once
#include <string>

#include "platform/Camera.h"
#include "platform/Handle.h"

namespace platform {
class Transform;
}

namespace framework {

// One camera of a scene as the scene data names it. The engine camera is also the toolkit camera here, so
// both reads give the same component; the transform is the camera object's.
class BaseSceneCamera {
public:
    BaseSceneCamera() = default;
    explicit BaseSceneCamera(platform::Camera& camera) : _camera(platform::Component::MakeHandle(camera)) {}
    virtual ~BaseSceneCamera() = default;

    [[nodiscard]] platform::Transform* Transform() const;
    [[nodiscard]] platform::Camera* Camera() const { return _camera.Get(); }
    [[nodiscard]] platform::Camera* ToolkitCamera() const { return _camera.Get(); }

    // The zoom last given through the scene's cameras (the engine camera does not report its own).
    [[nodiscard]] float Zoom() const { return _zoom; }
    void SetZoom(float zoom);

private:
    platform::Handle<platform::Camera> _camera;
    float _zoom = 1.0f;
};

// A further camera of the scene, found by its id.
class AdditionalCamera : public BaseSceneCamera {
public:
    AdditionalCamera() = default;
    AdditionalCamera(std::string id, platform::Camera& camera) : BaseSceneCamera(camera), _id(std::move(id)) {}

    [[nodiscard]] const std::string& Id() const { return _id; }

private:
    std::string _id;
};

}  // namespace framework
