#pragma once
#include "framework/AbstractSceneUiController.h"

namespace framework {

// The starting point for a new scene's interface controller.
class TemplateSceneUiController : public AbstractSceneUiController {
protected:
    [[nodiscard]] bool CrosspromoIconNeedToShow() const override { return true; }
};

}  // namespace framework
