#pragma once
#include "framework/ui/AbstractButton.h"

namespace framework {

class AbstractSceneController;

// The scene's back button: a click runs the scene controller's back action.
class BackButton : public AbstractButton {
public:
    void Inject(platform::Container& container) override;

protected:
    void ButtonAction() override;

private:
    AbstractSceneController* _sceneController = nullptr;
};

}  // namespace framework
