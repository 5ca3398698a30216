#pragma once
#include "framework/ui/AbstractButton.h"

namespace framework {

class LevelChanger;

// Loads the scene it is in again on click.
class LevelChangerReloadSceneButton : public AbstractButton {
public:
    LevelChangerReloadSceneButton() = default;
    explicit LevelChangerReloadSceneButton(bool withLoadScreen) : _withLoadScreen(withLoadScreen) {}

    void Inject(platform::Container& container) override;

protected:
    void ButtonAction() override;

private:
    bool _withLoadScreen = true;
    LevelChanger* _levelCanger = nullptr;
};

}  // namespace framework
