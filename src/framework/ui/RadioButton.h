#pragma once
// A button of an index-based radio group: a tap picks it in its group; its two looks show off and on.

#include "framework/ui/AbstractButton.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace platform {
class EngineLog;
}

namespace framework {

class RadioGroup;

class RadioButton : public AbstractButton {
public:
    void Inject(platform::Container& container) override;

    // Scene data: the looks of the off and on states (either may be missing).
    void SetLooks(platform::Handle<platform::GameObject> deactivated, platform::Handle<platform::GameObject> activated) {
        _deactivated = std::move(deactivated);
        _activated = std::move(activated);
    }

    virtual void Activate();
    virtual void Deactivate();
    void RegisterGroup(RadioGroup& group);
    [[nodiscard]] RadioGroup* Group() const { return _radioGroup.Get(); }

protected:
    void ButtonAction() override;

private:
    platform::Handle<platform::GameObject> _deactivated;
    platform::Handle<platform::GameObject> _activated;
    platform::Handle<RadioGroup> _radioGroup;
    platform::EngineLog* _engineLog = nullptr;
};

}  // namespace framework
