#pragma once
// A settings button that flips the stored switches of its sound groups and shows the first group's state.

#include <vector>

#include "framework/SoundGroup.h"
#include "framework/ui/AbstractButton.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace framework {

class SoundManager;

class SwitchSoundGroupButton : public AbstractButton {
public:
    void Inject(platform::Container& container) override;

    // Scene data: the groups in flip order, and the objects shown for on and for off.
    void SetGroups(std::vector<SoundGroup> groups) { _groups = std::move(groups); }
    void SetActivatedSprites(std::vector<platform::Handle<platform::GameObject>> objects) { _activatedSprite = std::move(objects); }
    void SetDeactivatedSprites(std::vector<platform::Handle<platform::GameObject>> objects) { _deactivatedSprite = std::move(objects); }
    [[nodiscard]] const std::vector<SoundGroup>& Groups() const { return _groups; }

    // Shows the first group's stored state; a switch flipped elsewhere shows only after this.
    void Refresh();

protected:
    void Awake() override;
    void ButtonAction() override;

private:
    SoundManager* _soundManager = nullptr;
    std::vector<SoundGroup> _groups;
    std::vector<platform::Handle<platform::GameObject>> _activatedSprite;
    std::vector<platform::Handle<platform::GameObject>> _deactivatedSprite;
};

}  // namespace framework
