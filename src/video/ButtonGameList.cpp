#include "video/ButtonGameList.h"

#include "framework/SoundManager.h"
#include "framework/StringExtensions.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "video/GamesController.h"

namespace video {

void ButtonGameList::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _sndManager = container.TryResolve<framework::SoundManager>();
}

void ButtonGameList::Init(GameType type, const std::string& name, bool rightToLeft) {
    type_ = type;
    const std::string shown = rightToLeft ? framework::StringExtensions::FixArabicString(name) : name;
    for (auto* label : {_tmpNameIdle, _tmpNameSelected}) {
        if (!label) continue;
        label->SetText(shown);
        label->SetRightToLeft(rightToLeft);
    }
}

void ButtonGameList::Select(bool state) {
    selected_ = state;
    if (_bgSelect) _bgSelect->SetActive(state);
    if (_bgIdle) _bgIdle->SetActive(!state);
}

void ButtonGameList::ButtonAction() {
    if (_sndManager) _sndManager->PlaySfx(kClickSound, "");
    if (_gamesController) _gamesController->SelectgGameList(type_);
}

}  // namespace video
