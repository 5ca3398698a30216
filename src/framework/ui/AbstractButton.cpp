#include "framework/ui/AbstractButton.h"

#include "framework/ui/IUiSounds.h"
#include "platform/Container.h"

namespace framework {

void AbstractButton::Inject(platform::Container& container) { uiSounds_ = container.TryResolve<IUiSounds>(); }

void AbstractButton::Action() {
    // The sound starts before the button's effect.
    if (touchSound_ && uiSounds_) uiSounds_->PlaySfx(kClickSound);
    ButtonAction();
}

}  // namespace framework
