#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class GameObject;
}

namespace framework {

class CameraAnchor;
class ICrosspromoIconButton;

// Base of a scene's interface controller: at start it asks the scene's cross-promotion icon (if the scene
// has one) to show itself.
class AbstractSceneUiController : public platform::Component {
public:
    // Scene data.
    void SetUiRoot(platform::GameObject* root);
    [[nodiscard]] platform::GameObject* UiRoot() const { return _uiRoot.Get(); }
    void AddAnchor(CameraAnchor& anchor);
    [[nodiscard]] const std::vector<platform::Handle<CameraAnchor>>& Anchors() const { return _anchors; }
    void SetAutoShowCrosspromoIconButton(bool on) { _autoShowCrosspromoIconButton = on; }
    void SetCrosspromoIconButton(ICrosspromoIconButton* button) { _crosspromoIconButton = button; }

    void CrosspromoIconShow();

protected:
    void Start() override;
    [[nodiscard]] virtual bool CrosspromoIconNeedToShow() const = 0;

    platform::Handle<platform::GameObject> _uiRoot;
    std::vector<platform::Handle<CameraAnchor>> _anchors;
    bool _autoShowCrosspromoIconButton = true;
    ICrosspromoIconButton* _crosspromoIconButton = nullptr;
};

}  // namespace framework
