#pragma once
#include "platform/Component.h"

namespace framework {

class DebugPanel;
class LevelChanger;
class PopupManager;

// Base of a scene's controller; the scene's back button calls BackButtonAction.
class AbstractSceneController : public platform::Component {
public:
    void Inject(platform::Container& container) override;

    virtual void BackButtonAction() {}

protected:
    // Optional: no installer of this configuration binds the debug panel, and a required injection would
    // make every scene built on this class fail to start.
    DebugPanel* _debugPanel = nullptr;
    LevelChanger* _levelChanger = nullptr;
    PopupManager* _popupManager = nullptr;
};

}  // namespace framework
