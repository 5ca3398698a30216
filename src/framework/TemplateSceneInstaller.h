#pragma once
#include "framework/BaseSceneInstaller.h"
#include "framework/TemplateSceneController.h"
#include "framework/TemplateSceneUiController.h"

namespace framework {

// The starting point for a new scene's installer: the base bindings and nothing more.
class TemplateSceneInstaller : public BaseSceneInstaller<TemplateSceneController, TemplateSceneUiController> {
public:
    using BaseSceneInstaller::BaseSceneInstaller;
};

}  // namespace framework
