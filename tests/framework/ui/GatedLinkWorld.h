#pragma once
// The shipped popup layer with what the ways out of the app need: the real internet check over a network
// that a test switches on and off, a URL opener that records what it opens, and the service ids. A test
// fixture derives from it.

#include <string>
#include <utility>
#include <vector>

#include "framework/FakeSystemDialogService.h"
#include "framework/InternetConnection.h"
#include "framework/ServicesIds.h"
#include "framework/ui/PopupShippedWorld.h"
#include "platform/Network.h"
#include "platform/UrlOpener.h"

namespace popup_testing {

class GatedLinkWorld {
public:
    // `extra` binds what a test adds.
    explicit GatedLinkWorld(ShippedPopupWorld::Installer extra = {})
        : w("en", false, [this, extra = std::move(extra)](platform::Container& c) {
              c.BindInstance(network);
              c.Bind<framework::ISystemDialogService>().To<testing_support::FakeSystemDialogService>().FromInstance(dialogs);
              c.Bind<framework::IInternetConnection>().To<framework::InternetConnection>();
              c.BindInstance(opener);
              c.BindInstance(ids);
              if (extra) extra(c);
          }) {}

    // Lets the shown gate through as an adult would: its digits, then the unlock button.
    void PassGate() {
        w.project.frames.RunFor(0.5);
        for (int digit : std::vector<int>(w.Gate().OriginalSequence())) w.Gate().PickNumber(digit);
        auto* unlock = w.project.world.Find("PopupCamera(Clone)/PopupParentControlAge(Clone)/Window/Unlock");
        ASSERT_TRUE(unlock);
        w.Tap(*unlock);
        w.project.frames.RunFor(0.5);
    }

    bool online = true;
    platform::VirtualClock clock;
    platform::Network network{clock, [this] {
        return online ? platform::NetworkReachability::ReachableViaLocalAreaNetwork : platform::NetworkReachability::NotReachable;
    }};
    testing_support::FakeSystemDialogService dialogs;
    std::vector<std::string> opened;
    platform::UrlOpener opener{[this](const std::string& a) {
                                   opened.push_back(a);
                                   return true;
                               },
                               "https://store.test.example/app?id={0}"};
    framework::ServicesIds ids;
    ShippedPopupWorld w;
};

}  // namespace popup_testing
