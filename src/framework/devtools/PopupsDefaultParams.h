#pragma once
// The arguments the debug panel's popup previews open each popup with; none in this app.

#include <map>

#include "framework/ui/AbstractPopupScreen.h"
#include "framework/ui/PopupId.h"

namespace framework {

struct PopupsDefaultParams {
    std::map<PopupId, PopupArgs> Params;
};

}  // namespace framework
