/*
 * Declares a button holding a non-owning pointer to the popup manager, null until injection fills
 * it in.
 */
#pragma once
#include "framework/ui/AbstractButton.h"

namespace framework {

class PopupManager;

// Closes the top popup.
class PopupCloseButton : public AbstractButton {
public:
    void Inject(platform::Container& container) override;

protected:
    void ButtonAction() override;

private:
    PopupManager* _popupManager = nullptr;
};

}  // namespace framework
