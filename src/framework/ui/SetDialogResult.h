#pragma once
#include "framework/ui/AbstractButton.h"
#include "framework/ui/Dialog.h"

namespace framework {

class PopupManager;

// An answer button of a modal popup: writes its answer at once, then closes the top popup.
class SetDialogResult : public AbstractButton {
public:
    void Inject(platform::Container& container) override;
    ModalResult _dialogResult = ModalResult::Ok;

protected:
    void ButtonAction() override;

private:
    Dialog* _dialog = nullptr;
    PopupManager* _popupManager = nullptr;
};

}  // namespace framework
