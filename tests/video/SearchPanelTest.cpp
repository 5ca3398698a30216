// The search panel in the small menu scene: the rows a text change lists, the rows in view only, and a tap
// on a row that shows the episode's season and bounces its card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/ui/TextLabelInput.h"
#include "platform/TextLabel.h"
#include "video/MenuFixture.h"
#include "video/SearchController.h"
#include "video/SearchPanelParts.h"
#include "video/SearchResult.h"

namespace {

using video::SearchController;
using video::SeasonId;

// Builds the search panel by hand inside the menu scene and drives it as a user would: open, type,
// scroll, tap, close. A text change goes from the field to the controller, which ranks the
// episodes and places rows only for the part of the list in view; a tap on a row closes the panel
// and hands the episode to the season view of the fixture. The tests have to call Enter before
// Open, and SettleSpawn before they look at the cards.
class SearchPanelTest : public video_testing::MenuFixture {
protected:
    // The list shows three rows at a time.
    static constexpr float kVisible = 2.7f;

    // The row prefab is registered before the fixture sets up the project, while the numbering has
    // to come after it, because it needs the manager. The numbers shown in front of the row names
    // depend on that numbering.
    void SetUp() override {
        p.project.world.RegisterPrefab("Test/SearchRow", [](platform::GameObject& root) {
            auto& row = root.AddComponentDormant<video::SearchResult>();
            row.SetText(&root.CreateChild("Text").AddComponentDormant<platform::TextLabel>("", "Fonts/DejaVuSans", 30));
        });
        MenuFixture::SetUp();
        p.Manager().GenerateUniqueSeriesIds();  // the numbering step of the logo scene
    }
    // Fills the raw pointers below, which stay null until the scene is built; the scene owns the
    // objects. The input object holds the field, hint, list, veil and close button, so switching
    // it off hides them together.
    void ExtraScene(platform::Scene& scene) override {
        searchButton = &scene.CreateRoot("Search").AddComponentDormant<video::ButtonSearch>();
        activeIcon = &searchButton->GetGameObject().CreateChild("Active");
        activeIcon->SetActive(false);
        auto& panel = scene.CreateRoot("SearchPanel");
        controller = &panel.AddComponentDormant<SearchController>();
        input = &panel.CreateChild("Input");
        input->SetActive(false);
        veil = &input->CreateChild("Veil");
        field = &input->CreateChild("Field").AddComponentDormant<framework::TextLabelInput>();
        hint = &input->CreateChild("Hint");
        auto& list = input->CreateChild("Results");
        list.AddComponentDormant<platform::InterfaceItem>();
        auto& area = list.AddComponentDormant<platform::ScrollableArea>();
        area.SetAxis(platform::ScrollAxis::Vertical);
        // Rows are 0.9 apart, so 2.7 holds three of them.
        area.SetVisibleAreaLength(kVisible);
        area.SetContentContainer(&list.CreateChild("Content"));
        results = &area;
        close = &input->CreateChild("Close").AddComponentDormant<video::ButtonCloseInput>();
        close->SetTargets(input, activeIcon);

        controller->SetInput(field, input);
        controller->SetResultTemplate("Test/SearchRow");
        controller->SetScrollBar(&area);
        controller->SetIcons(activeIcon, hint);
        controller->SetResultLinks(seasons, veil);
        searchButton->SetSearchController(controller);
    }

    // The frame after the click lets the opened objects settle before a test types.
    void Open() {
        searchButton->SimulateClick();
        frames.Frames(1);
    }
    // Reads the label from the row's first child, which is where the prefab above puts it.
    std::vector<std::string> RowTexts() const {
        std::vector<std::string> texts;
        for (auto* row : controller->SearchResultsStack())
            texts.push_back(row->GetGameObject().Children().front()->GetComponent<platform::TextLabel>()->Text());
        return texts;
    }
    std::vector<float> RowYs() const {
        std::vector<float> ys;
        for (auto* row : controller->SearchResultsStack()) ys.push_back(row->GetTransform().LocalPosition().y);
        return ys;
    }

    video::ButtonSearch* searchButton = nullptr;
    SearchController* controller = nullptr;
    framework::TextLabelInput* field = nullptr;
    video::ButtonCloseInput* close = nullptr;
    platform::ScrollableArea* results = nullptr;
    platform::GameObject* input = nullptr;
    platform::GameObject* veil = nullptr;
    platform::GameObject* hint = nullptr;
    platform::GameObject* activeIcon = nullptr;
};

TEST_F(SearchPanelTest, TheSearchButtonOpensAnEmptyFieldAndTheHint) {
    Enter();
    EXPECT_FALSE(controller->GetGameObject().ActiveSelf());  // the panel hides itself when it is made
    Open();
    EXPECT_TRUE(input->ActiveInHierarchy());
    EXPECT_TRUE(activeIcon->ActiveSelf());
    EXPECT_TRUE(hint->ActiveSelf());
    field->Text("en_s2");
    EXPECT_FALSE(hint->ActiveSelf());
    // More episodes than this match the text; three is what fits in the view.
    EXPECT_EQ(RowTexts().size(), 3u);
    // Opening again clears the text and the rows of the last search.
    Open();
    EXPECT_EQ(field->Text(), "");
    EXPECT_TRUE(RowTexts().empty());
    EXPECT_TRUE(hint->ActiveSelf());
}

TEST_F(SearchPanelTest, RowsShowNumberAndNameAndOnlyTheRowsInViewExist) {
    Enter();
    Open();
    // The first season's names start so; the second's with one wrong character, which scores lower.
    field->Text("en_s1");
    // Ten episodes of the first season and three of the second. One wrong character is tolerated,
    // so "en_s1" also finds the "en_s2" names.
    ASSERT_EQ(controller->Matches().size(), 13u);
    // 13 rows of 0.9 plus a fixed 0.25 give 11.95. The length covers all matches and not just the
    // rows that exist, or the list could not be scrolled to its end.
    EXPECT_FLOAT_EQ(results->ContentLength(), 13 * 0.9f + 0.25f);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"1 Name of en_s1_e1.mp4", "2 Name of en_s1_e2.mp4", "3 Name of en_s1_e3.mp4"}));
    // A row's y is -0.9 times its index in the matches.
    EXPECT_EQ(RowYs(), (std::vector<float>{0.0f, -0.9f, -1.8f}));
    for (auto* row : controller->SearchResultsStack()) EXPECT_FLOAT_EQ(row->GetTransform().LocalPosition().z, SearchController::kRowZ);

    // Scrolled to the end: the last rows, in their places; no more rows were made.
    results->SetValue(1);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"12 Name of en_s2_e2.mp4", "13 Name of en_s2_e3.mp4"}));
    // Indices 11 and 12 of the matches, so -9.9 and -10.8: a reused row takes the place of the
    // match it now shows.
    EXPECT_EQ(RowYs(), (std::vector<float>{-0.9f * 11, -0.9f * 12}));
    // Three row objects for two listed rows: the spare one stays under the content for later use.
    EXPECT_EQ(results->ContentContainer()->Children().size(), 3u);

    // A new text starts at the top again; no match and no text leave the list empty.
    field->Text("en_s2_e3");
    EXPECT_FLOAT_EQ(results->Value(), 0.0f);
    // All eight letters match here, which scores 8 + 1; a name with one wrong letter scores 7 and
    // comes after it.
    EXPECT_EQ(RowTexts().front(), "13 Name of en_s2_e3.mp4");
    field->Text("volcano");
    EXPECT_TRUE(RowTexts().empty());
    // No rows leave just the fixed 0.25, so the old length does not linger.
    EXPECT_FLOAT_EQ(results->ContentLength(), 0.25f);
    field->Text("");
    EXPECT_TRUE(RowTexts().empty());
    EXPECT_FLOAT_EQ(results->ContentLength(), 0.25f);
}

TEST_F(SearchPanelTest, TappingARowShowsItsSeasonScrollsToItsCardAndBouncesIt) {
    Enter();
    Open();
    field->Text("en_s2_e3");
    ASSERT_FALSE(controller->SearchResultsStack().empty());
    controller->SearchResultsStack().front()->SimulateClick();
    // The panel, the icon and the veil go at once with the tap, before the season's cards are
    // built.
    EXPECT_FALSE(input->ActiveSelf());
    EXPECT_FALSE(activeIcon->ActiveSelf());
    EXPECT_FALSE(veil->ActiveSelf());
    // The cards appear over several frames, so they can be counted only after this.
    SettleSpawn();
    // Season indices start at 0, so the "en_s2" episodes are in Season1, and the third of them is
    // card 2.
    EXPECT_EQ(Menu().SelectedSeasonIndex, SeasonId::Season1);
    ASSERT_EQ(ActiveCards().size(), 3u);
    EXPECT_EQ(Shown(2), "en_s2_e3.mp4");
    const auto& log = p.project.devLog;
    // The bounce is checked through its log line.
    EXPECT_NE(std::find(log.begin(), log.end(), "SeriesController: bounce en_s2_e3.mp4"), log.end());
}

TEST_F(SearchPanelTest, ARowWhoseEpisodeNoSeasonHoldsAnyMoreSelectsNothing) {
    Enter();
    Open();
    field->Text("en_s2_e3");
    ASSERT_FALSE(controller->SearchResultsStack().empty());
    // The catalogue changed under the list: the episode left its season.
    auto& season = *p.Manager().GetLocalizedSeasonList()[1];
    // Removes en_s2_e3, the last of its season, while the row in the list still stands for it.
    season.Series.pop_back();
    // Shows the first season again, so that a wrong selection by the tap would be seen as a
    // change.
    seasons->SelectSeason(0, false, nullptr);
    SettleSpawn();
    controller->SearchResultsStack().front()->SimulateClick();
    SettleSpawn();
    EXPECT_EQ(Menu().SelectedSeasonIndex, SeasonId::Season0);
    EXPECT_EQ(ActiveCards().size(), 10u);
    // The panel closes even when the tap finds no season to show.
    EXPECT_FALSE(input->ActiveSelf());
}

TEST_F(SearchPanelTest, TheCloseButtonHidesTheFieldAMomentLater) {
    Enter();
    Open();
    close->SimulateClick();
    // The click alone does not hide the field yet; it has to be gone 0.15 s later.
    EXPECT_TRUE(input->ActiveSelf());
    frames.RunFor(0.15);
    EXPECT_FALSE(input->ActiveSelf());
    EXPECT_FALSE(activeIcon->ActiveSelf());
}

}  // namespace
