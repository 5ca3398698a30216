/*
 * Gives access to one stored flag; Inject must come before IsShowed, which builds the wrapper from
 * the injected store once and then returns the same object.
 */
#include "framework/PushRequestChecker.h"

#include "platform/Container.h"

namespace framework {

void PushRequestChecker::Inject(platform::Container& container) { preferences_ = &container.Resolve<platform::IPreferenceStore>(); }

SerializedPrefsBool& PushRequestChecker::IsShowed() {
    if (!isShowed_) isShowed_.emplace(*preferences_, std::string(IsPopupShowPrefsName), false);
    return *isShowed_;
}

}  // namespace framework
