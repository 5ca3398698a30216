#pragma once
#include "framework/ui/IParentalControlShowMode.h"

namespace platform {
class Container;
}

namespace framework {

class PopupManager;

// Asks the gate's question in the app's own gate popup.
class PopupParentalControl : public IParentalControlShowMode {
public:
    void Inject(platform::Container& container);
    void Show() override;

private:
    PopupManager* _popupManager = nullptr;
};

}  // namespace framework
