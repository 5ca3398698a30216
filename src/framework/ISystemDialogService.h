#pragma once
#include "framework/MobileSystemDialog.h"

namespace framework {

// Shows the system's own alert: title, message and labelled buttons. Returns at once; a button's action or
// the dismiss action runs later, on the main loop.
class ISystemDialogService {
public:
    virtual ~ISystemDialogService() = default;
    virtual void Show(const MobileSystemDialog& dialog) = 0;
};

}  // namespace framework
