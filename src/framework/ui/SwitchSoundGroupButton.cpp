/*
 * A press flips the stored state of each configured sound group through the sound manager, then
 * shows the first group's state by toggling two opposite sets of objects. The same display step
 * runs on awake, so the look follows the stored state before any press.
 */
#include "framework/ui/SwitchSoundGroupButton.h"

#include "framework/SoundManager.h"
#include "platform/Container.h"

namespace framework {

void SwitchSoundGroupButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _soundManager = container.TryResolve<SoundManager>();
}

void SwitchSoundGroupButton::Awake() {
    AbstractButton::Awake();
    Refresh();
}

void SwitchSoundGroupButton::Refresh() {
    if (_groups.empty() || !_soundManager) return;
    bool state = _soundManager->GetSoundGroupState(_groups.front());
    for (auto& object : _activatedSprite)
        if (auto* o = object.Get()) o->SetActive(state);
    for (auto& object : _deactivatedSprite)
        if (auto* o = object.Get()) o->SetActive(!state);
}

void SwitchSoundGroupButton::ButtonAction() {
    // Each group flips from its own state, so groups that differed before a press still differ
    // after it.
    if (_soundManager)
        for (auto group : _groups) (void)_soundManager->SwitchSoundGroupState(group);
    Refresh();
}

}  // namespace framework
