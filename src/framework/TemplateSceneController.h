#pragma once
#include "framework/AbstractSceneController.h"

namespace platform {
class EngineLog;
}

namespace framework {

// The starting point for a new scene's controller.
class TemplateSceneController : public AbstractSceneController {
public:
    void Inject(platform::Container& container) override;
    void BackButtonAction() override;

private:
    platform::EngineLog* _engineLog = nullptr;
};

}  // namespace framework
