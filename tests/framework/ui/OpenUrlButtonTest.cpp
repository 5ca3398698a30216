/*
 * Clicks link buttons in a scene and checks which addresses end up in the recorded list of opened
 * ones. A click first raises the parental gate popup; after PassGate the button goes on to the
 * internet check and then to the opener. The fixture counts gate popups through the manager's show
 * event and reads the outcome from the online flag, dialogs and opened list it shares with its
 * base world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FakeSystemDialogService.h"
#include "framework/InternetConnection.h"
#include "framework/ServicesIds.h"
#include "framework/ui/AbstractOpenUrlButton.h"
#include "framework/ui/GatedLinkWorld.h"
#include "platform/Network.h"
#include "platform/UrlOpener.h"

namespace {

using framework::PopupId;

// A link button in a scene, with the real gate and internet check of the shipped popup layer.
class OpenUrlButtonTest : public ::testing::Test, protected popup_testing::GatedLinkWorld {
protected:
    OpenUrlButtonTest() {
        auto& object = w.project.world.CreateObject("Links");
        terms = &object.AddComponentDormant<framework::TermsOfUseUrlButton>();
        link = &object.AddComponentDormant<framework::OpenUrlButton>();
        w.project.Project().InjectGameObject(object);
        // Both components were added dormant and wake after injection, so their wake code finds
        // its services in place.
        object.WakeComponent(*terms);
        object.WakeComponent(*link);
        gateShows = w.manager->OnPopupShow.Subscribe([this](PopupId id) {
            if (id == PopupId::PopupParentControlAge) ++gatesAsked;
        });
    }

    framework::TermsOfUseUrlButton* terms = nullptr;
    framework::OpenUrlButton* link = nullptr;
    int gatesAsked = 0;
    // Declared last, so it is destroyed before gatesAsked, which its callback writes.
    platform::Subscription gateShows;
};

TEST_F(OpenUrlButtonTest, TheGateComesFirstThenTheCheckThenThePage) {
    terms->SimulateClick();
    w.project.frames.RunFor(0.5);
    EXPECT_EQ(gatesAsked, 1);
    EXPECT_TRUE(opened.empty());
    PassGate();
    EXPECT_EQ(opened, std::vector<std::string>{ids.TermOfUseUrl});
}

TEST_F(OpenUrlButtonTest, OfflineTheLostInternetDialogShowsAndNothingOpens) {
    online = false;
    terms->SimulateClick();
    PassGate();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(OpenUrlButtonTest, HostileAddressesFromTheSceneAreRefusedAfterTheGate) {
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "-x", "https://a.example/\nb"}) {
        link->_url = address;
        link->SimulateClick();
        PassGate();
    }
    EXPECT_TRUE(opened.empty());
    // A market address is not refused but translated: its id, com.maker.other, is carried over to
    // an https store address.
    link->_url = "market://details?id=com.maker.other";
    link->SimulateClick();
    PassGate();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.test.example/app?id=com.maker.other"});
}

}  // namespace
