/*
 * Hands a transition to the parental gate, or runs it directly when none is bound.
 */
#include "framework/ui/GatedTransition.h"

#include "framework/ui/IParentalControl.h"
#include "framework/ui/ParentalControlSettings.h"
#include "platform/Container.h"

namespace framework {

void GatedTransition::Inject(platform::Container& container) {
    gate_ = container.TryResolve<IParentalControl>();
    settings_ = container.TryResolve<ParentalControlSettings>();
}

void GatedTransition::Pass(std::function<void()> transition) const {
    // Calling an empty std::function would throw, so it is dropped here.
    if (!transition) return;
    if (!gate_) {
        transition();
        return;
    }
    // Without bound settings, the mode is the default of a fresh ParentalControlSettings.
    const auto mode = settings_ ? settings_->AppParentalControlShowMode : ParentalControlSettings{}.AppParentalControlShowMode;
    gate_->ControlTransition(std::move(transition), mode);
}

}  // namespace framework
