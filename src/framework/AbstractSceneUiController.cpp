/*
 * Keeps a scene's interface root and camera anchors as handles. At start the cross-promotion icon
 * is asked to show only when auto-show is on, an icon is set and the derived class agrees.
 */
#include "framework/AbstractSceneUiController.h"

#include "framework/ICrosspromoIconButton.h"
#include "framework/ui/CameraAnchor.h"
#include "platform/GameObject.h"

namespace framework {

void AbstractSceneUiController::SetUiRoot(platform::GameObject* root) {
    // A null root clears the handle.
    _uiRoot = root ? root->GetHandle() : platform::Handle<platform::GameObject>();
}

void AbstractSceneUiController::AddAnchor(CameraAnchor& anchor) { _anchors.push_back(platform::Component::MakeHandle(anchor)); }

void AbstractSceneUiController::CrosspromoIconShow() {
    if (_crosspromoIconButton && CrosspromoIconNeedToShow()) _crosspromoIconButton->CheckForShow();
}

void AbstractSceneUiController::Start() {
    if (_autoShowCrosspromoIconButton) CrosspromoIconShow();
}

}  // namespace framework
