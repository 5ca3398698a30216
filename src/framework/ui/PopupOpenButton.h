#pragma once
#include "framework/ui/AbstractButton.h"
#include "framework/ui/PopupId.h"

namespace framework {

class PopupManager;

// Opens the popup set in the template.
class PopupOpenButton : public AbstractButton {
public:
    void Inject(platform::Container& container) override;
    PopupId _popupId = PopupId::PopupBase;

protected:
    void ButtonAction() override;

private:
    PopupManager* _popupManager = nullptr;
};

}  // namespace framework
