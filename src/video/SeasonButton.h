/*
 * Holds a tab's two looks, its list id and its selected state, and passes taps on to the season
 * controller. ButtonAction compares the id with the selection in the menu configuration, so Inject
 * must run before a tap.
 */
#pragma once
// One season tab: its name on an idle and a selected look; a tap selects its list.
#include <string>

#include "framework/ui/AbstractButton.h"
#include "video/SeasonId.h"

namespace platform {
class GameObject;
class TextLabel;
}  // namespace platform

namespace video {

class MainMenuConfig;
class SeasonController;

class SeasonButton : public framework::AbstractButton {
public:
    void Inject(platform::Container& container) override;
    // Scene data.
    void SetLooks(platform::GameObject* idle, platform::GameObject* selected, platform::TextLabel* idleName,
                  platform::TextLabel* selectedName) {
        // Each of the four may be null; Init and Select skip the ones that are.
        _btnIdle = idle;
        _btnSelect = selected;
        _tmpNameIdle = idleName;
        _tmpNameSelect = selectedName;
    }
    void SetSeasonController(SeasonController* controller) { _seasonController = controller; }

    // Writes the name to both looks, so Select can switch between them without touching the text.
    void Init(SeasonId seasonIndex, const std::string& newName, bool rightToLeft = false);
    void Select(bool newState);
    [[nodiscard]] bool IsSelected() const { return selected_; }
    [[nodiscard]] SeasonId SeasonIndex() const { return seasonIndex_; }

protected:
    void ButtonAction() override;

private:
    MainMenuConfig* _mmConfig = nullptr;
    platform::GameObject* _btnIdle = nullptr;
    platform::GameObject* _btnSelect = nullptr;
    platform::TextLabel* _tmpNameIdle = nullptr;
    platform::TextLabel* _tmpNameSelect = nullptr;
    SeasonController* _seasonController = nullptr;
    // Id of the list this tab opens, which can also be -1, the newest list.
    SeasonId seasonIndex_ = SeasonId::Season0;
    bool selected_ = false;
};

}  // namespace video
