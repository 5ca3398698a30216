#pragma once
#include "framework/ui/IParentalControlShowMode.h"
#include "framework/ui/ParentalControlShowMode.h"
#include "framework/ui/PopupParentalControl.h"
#include "platform/Container.h"

namespace framework {

// Binds the gate T to itself and its interfaces, and the gate popup as the Popup show mode.
template <class T>
class ParentalControlInstaller {
public:
    static void Install(platform::Container& container) {
        container.BindInterfacesAndSelfTo<T, IParentalControl>();
        container.Bind<IParentalControlShowMode>().template To<PopupParentalControl>().WithId(ParentalControlShowMode::Popup);
    }
};

}  // namespace framework
