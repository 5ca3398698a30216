#pragma once
#include "framework/MobileSystemDialog.h"

namespace framework {

// Shows the system's own alert: title, message and labelled buttons. Returns at once; a button's action or
// the dismiss action runs later, on the main loop. False when the alert could not be shown: then none of
// its actions will ever run, and a caller waiting for one must not wait.
class ISystemDialogService {
public:
    virtual ~ISystemDialogService() = default;
    virtual bool Show(const MobileSystemDialog& dialog) = 0;
};

}  // namespace framework
