/*
 * Puts one season's name on both looks of a tab and turns a tap into a change of list. The tap
 * blocks the menu and moves the highlight at once; the controller then shows the list after a
 * delay and lifts the block.
 */
#include "video/SeasonButton.h"

#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "video/MainMenuConfig.h"
#include "video/SeasonController.h"

namespace video {

void SeasonButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _mmConfig = &container.Resolve<MainMenuConfig>();
}

void SeasonButton::Init(SeasonId seasonIndex, const std::string& newName, bool rightToLeft) {
    seasonIndex_ = seasonIndex;
    for (auto* label : {_tmpNameIdle, _tmpNameSelect}) {
        if (!label) continue;
        label->SetText(newName);
        label->SetRightToLeft(rightToLeft);
    }
}

void SeasonButton::Select(bool newState) {
    selected_ = newState;
    if (_btnSelect) _btnSelect->SetActive(newState);
    if (_btnIdle) _btnIdle->SetActive(!newState);
}

void SeasonButton::ButtonAction() {
    // The tab of the list already selected ignores taps, so its cards are not spawned again.
    if (!_seasonController || _mmConfig->SelectedSeasonIndex == seasonIndex_) return;
    _seasonController->UiBlock(true);
    // Marked at once so the child sees the tap; the list follows a moment later.
    for (auto* tab : _seasonController->Seasons()) tab->Select(tab->SeasonIndex() == seasonIndex_);
    // The delayed step holds copies of the controller and the index, so it reads nothing from this
    // tab when it runs.
    auto* controller = _seasonController;
    const int index = static_cast<int>(seasonIndex_);
    Steps().After(SeasonController::kSelectDelay, [controller, index] { controller->SelectSeason(index, false, nullptr); });
}

}  // namespace video
