#pragma once
#include "framework/ISystemDialogService.h"

namespace framework {

// A dialog service for a platform without native alerts: it shows nothing, so no button or dismiss action ever
// runs. No installer binds it; the app binds AndroidSystemDialogService.
class DefaultSystemDialogService final : public ISystemDialogService {
public:
    bool Show(const MobileSystemDialog&) override { return false; }
};

}  // namespace framework
