#pragma once
// One tab of the games window: its name on an idle and a selected look; a tap shows its games.
#include <string>

#include "framework/ui/AbstractButton.h"
#include "video/GameType.h"

namespace platform {
class GameObject;
class TextLabel;
}  // namespace platform
namespace framework {
class SoundManager;
}

namespace video {

class GamesController;

class ButtonGameList : public framework::AbstractButton {
public:
    void Inject(platform::Container& container) override;
    // Scene data.
    void SetLooks(platform::GameObject* idle, platform::GameObject* selected, platform::TextLabel* idleName,
                  platform::TextLabel* selectedName) {
        _bgIdle = idle;
        _bgSelect = selected;
        _tmpNameIdle = idleName;
        _tmpNameSelected = selectedName;
    }
    void SetController(GamesController* controller) { _gamesController = controller; }

    // `name` as the text tables give it; right-to-left names are prepared for display here.
    void Init(GameType type, const std::string& name, bool rightToLeft = false);
    void Select(bool state);
    [[nodiscard]] GameType Type() const { return type_; }
    [[nodiscard]] bool IsSelected() const { return selected_; }

protected:
    void ButtonAction() override;

private:
    framework::SoundManager* _sndManager = nullptr;
    platform::GameObject* _bgIdle = nullptr;
    platform::GameObject* _bgSelect = nullptr;
    platform::TextLabel* _tmpNameIdle = nullptr;
    platform::TextLabel* _tmpNameSelected = nullptr;
    GamesController* _gamesController = nullptr;
    GameType type_ = GameType::New;
    bool selected_ = false;
};

}  // namespace video
