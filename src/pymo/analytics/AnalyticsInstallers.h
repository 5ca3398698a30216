#pragma once
// The analytics layer's installers. A composition that had bound another back-end (the composition root's
// no-op one) unbinds it before AnalyticsInstaller binds the real one.

#include <type_traits>

#include "framework/IAnalyticsService.h"
#include "framework/IAnalyticsUserProperties.h"
#include "platform/Container.h"
#include "pymo/analytics/AdvanceEventsData.h"
#include "pymo/analytics/AnalyticsEventsSender.h"
#include "pymo/analytics/AnalyticsUserProperties.h"

namespace pymo::analytics {

// The user-property store and the back-end T, each a single instance with its interfaces.
struct AnalyticsInstaller {
    template <class T>
        requires std::is_base_of_v<framework::IAnalyticsService, T>
    static void Install(platform::Container& c) {
        c.BindInterfacesAndSelfTo<AnalyticsUserProperties, framework::IAnalyticsUserProperties>();
        c.BindInterfacesAndSelfTo<T, framework::IAnalyticsService, framework::IVersionHolder>();
    }
};

// The event sender with its groups; or a sender T of the app's own in its place.
struct AnalyticsAdvanceEventsInstaller {
    static void Install(platform::Container& c) {
        c.Bind<AdvanceEventsData>().AsSingle();
        c.BindInterfacesAndSelfTo<AnalyticsAdvanceEventsSender>();
    }
    template <class T>
        requires std::is_base_of_v<AnalyticsAdvanceEventsSender, T>
    static void Install(platform::Container& c) {
        c.Bind<AdvanceEventsData>().AsSingle();
        c.Bind<platform::IInitializable, platform::IDisposable, AnalyticsAdvanceEventsSender, T>().template To<T>();
    }
};

}  // namespace pymo::analytics
