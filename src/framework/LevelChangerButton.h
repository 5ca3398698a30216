/*
 * A button that carries its target scene and a load-screen flag, and passes both to the scene
 * switcher when clicked.
 */
#pragma once
#include "framework/LevelId.h"
#include "framework/ui/AbstractButton.h"

namespace framework {

class LevelChanger;

// Loads a given scene on click.
class LevelChangerButton : public AbstractButton {
public:
    LevelChangerButton() = default;
    explicit LevelChangerButton(LevelId levelId, bool withLoadScreen = true) : _levelId(levelId), _withLoadScreen(withLoadScreen) {}

    void Inject(platform::Container& container) override;

    [[nodiscard]] LevelId GetLevelId() const { return _levelId; }

protected:
    void ButtonAction() override { LoadLevel(); }
    // Virtual apart from ButtonAction, so a subclass can do something before the load or replace
    // it.
    virtual void LoadLevel();

    LevelId _levelId = LevelId::Logo;
    bool _withLoadScreen = true;
    LevelChanger* _levelCanger = nullptr;
};

}  // namespace framework
