// The ways out to the store from the games window and the settings window, through the shipped popups, the
// real parental gate and internet check.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/GatedLinkWorld.h"
#include "video/FormGame.h"
#include "video/PublisherButtons.h"

namespace {

using framework::PopupId;

// Puts the two publisher buttons and a game card with its open button on one object, then clicks
// them through the popups. Results are read from the popups shown, the dialogs, the addresses
// opened and the log.
class GameLinksTest : public ::testing::Test, protected popup_testing::GatedLinkWorld {
protected:
    GameLinksTest() {
        auto& object = w.project.world.CreateObject("Links");
        // The components are added dormant and woken only after the form is set and injection is
        // done, so none of them wakes without what it needs.
        publisher = &object.AddComponentDormant<video::PublisherButton>();
        moreApps = &object.AddComponentDormant<video::AnotherAppsButton>();
        card = &object.AddComponentDormant<video::FormGame>();
        openGame = &object.AddComponentDormant<video::ButtonOpenGame>();
        openGame->SetForm(card);
        w.project.Project().InjectGameObject(object);
        for (platform::Component* c : std::vector<platform::Component*>{publisher, moreApps, card, openGame}) object.WakeComponent(*c);
        auto game = std::make_shared<video::DefaultGame>();
        game->BundleId = "com.maker.puzzles";
        card->SetParams(game);
        shown = w.manager->OnPopupShow.Subscribe([this](PopupId id) { popups.push_back(id); });
    }
    // Counts since popups was last cleared, and includes popups that have closed in the meantime.
    [[nodiscard]] int Shown(PopupId id) const { return static_cast<int>(std::count(popups.begin(), popups.end(), id)); }
    // The gate must be the popup on top.
    void PassGate() {
        w.project.frames.RunFor(0.5);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(w.manager->LastPopupId(), PopupId::PopupParentControlAge);
        // The base class must be named, since the plain name would call this function again
        // without end.
        GatedLinkWorld::PassGate();
    }
    void SetOnline(bool value) {
        online = value;
        clock.Advance(2.0);  // past the network's cached answer
    }
    [[nodiscard]] std::size_t LogCount(const std::string& line) const {
        return static_cast<std::size_t>(std::count(w.project.devLog.begin(), w.project.devLog.end(), line));
    }

    video::PublisherButton* publisher = nullptr;
    video::AnotherAppsButton* moreApps = nullptr;
    video::FormGame* card = nullptr;
    video::ButtonOpenGame* openGame = nullptr;
    std::vector<PopupId> popups;
    // Declared after popups, so it is destroyed first, while the list its handler fills still
    // exists.
    platform::Subscription shown;
};

TEST_F(GameLinksTest, BothPublisherButtonsPassTheGateThenTheCheckThenOpenThePublishersPage) {
    struct Row {
        framework::AbstractButton* button;
        const char* logLine;
    };
    for (const Row row : {Row{publisher, video::PublisherButton::kLogLine}, Row{moreApps, video::AnotherAppsButton::kLogLine}}) {
        SCOPED_TRACE(row.logLine);
        // Both rows share one fixture, so the records are emptied for each. The log is not, which
        // works because each button is counted by its own line.
        opened.clear();
        popups.clear();
        dialogs.shown.clear();

        SetOnline(false);
        row.button->SimulateClick();
        EXPECT_EQ(Shown(PopupId::PopupParentControlAge), 1);  // the gate first, even offline
        PassGate();
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(dialogs.shown.size(), 1u);  // the lost-internet dialog
        EXPECT_EQ(LogCount(row.logLine), 0u);

        SetOnline(true);
        row.button->SimulateClick();
        w.project.frames.RunFor(0.5);
        EXPECT_TRUE(opened.empty());  // nothing before the adult has answered
        PassGate();
        // One address after two clicks: the offline click passed the gate but is not carried out
        // later.
        EXPECT_EQ(opened, std::vector<std::string>{ids.PublucherURL});
        EXPECT_EQ(LogCount(row.logLine), 1u);
    }
}

TEST_F(GameLinksTest, AGameOpensOnlineThroughTheGateAndOfflineShowsTheNoInternetPopup) {
    SetOnline(false);
    openGame->SimulateClick();
    w.project.frames.RunFor(0.5);
    EXPECT_EQ(Shown(PopupId::PopupNoInternet), 1);
    EXPECT_EQ(Shown(PopupId::PopupParentControlAge), 0);  // the check comes first here
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(opened.empty());
    // The popup is closed so that the parental gate is on top in the online part, as PassGate
    // requires.
    w.manager->ClosePopup();
    w.project.frames.RunFor(0.6);

    SetOnline(true);
    openGame->SimulateClick();
    w.project.frames.RunFor(0.5);
    EXPECT_TRUE(opened.empty());
    PassGate();
    // The address ends in the BundleId given to the card, which the button reaches through its
    // form.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.test.example/app?id=com.maker.puzzles"});
}

}  // namespace
