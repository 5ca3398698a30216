#pragma once
#include "framework/FeedbackController.h"
#include "platform/Container.h"

namespace framework {

// The feedback mail controller T1 with its initialise hook, then the request checker T2 with its interfaces.
template <class T1, class T2>
class FeedbackInstaller {
public:
    static void InstallBindings(platform::Container& container) {
        container.Bind<platform::IInitializable, FeedbackController>().template To<T1>();
        container.BindInterfacesAndSelfTo<T2, IFeedbackRequestChecker>();
    }
};

}  // namespace framework
