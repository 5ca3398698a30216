/*
 * Checks the shipped popup templates: that the factory's table and the id enum match, that a modal
 * question returns the tapped answer, and that the parental gate holds a transition back until the
 * right digits are entered. ShippedPopupWorld supplies the project; the tests tap the popups' own
 * buttons and let half a second of frames run for the animations.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/ui/AbstractPopupScreen.h"
#include "framework/ui/NumericParentalControlButton.h"
#include "framework/ui/PopupFactory.h"
#include "framework/ui/PopupShippedWorld.h"
#include "framework/ui/SetDialogResult.h"

namespace {

using framework::PopupId;
using popup_testing::ShippedPopupWorld;

TEST(PopupTemplatesTest, TheShippedTableNamesEveryPopupOnceAndEachTemplateCarriesAPopup) {
    ShippedPopupWorld w("en");
    auto* factory = w.manager->Factory();
    ASSERT_NE(factory, nullptr) << "the popup installer registered its factory";
    // insert reports false for an id already seen. No duplicates, and a set as large as the enum
    // at the end, together mean that each id has exactly one row.
    std::set<PopupId> seen;
    for (const auto& row : factory->Data()) {
        SCOPED_TRACE(row.ResourcesPath);
        EXPECT_TRUE(seen.insert(row.PopupId).second) << "listed twice";
        auto object = w.project.world.BuildPrefab(row.ResourcesPath);
        ASSERT_TRUE(object) << "no template";
        auto* screen = object->GetComponent<framework::AbstractPopupScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->Settings().PopupType(), framework::PopupType::window);
    }
    EXPECT_EQ(seen.size(), platform::EnumValues<PopupId>().size());
}

TEST(PopupTemplatesTest, ModalPopupsAnswerThroughTheirButtons) {
    ShippedPopupWorld w("en");
    auto& dialog = w.project.Project().Resolve<framework::Dialog>();
    dialog.ShowModal(PopupId::PopupDeleteSeries);
    w.project.frames.RunFor(0.5);
    auto* popup = w.manager->Stack().back();
    std::vector<framework::SetDialogResult*> answers;
    popup->GetGameObject().GetComponentsInChildren(answers);
    ASSERT_EQ(answers.size(), 2u);
    w.Tap(answers[0]->GetGameObject());  // Yes
    // The result is there right after the tap, before the popup has had time to slide out.
    EXPECT_EQ(dialog.ModalResult, framework::ModalResult::Ok);
    w.project.frames.RunFor(0.5);
    EXPECT_FALSE(w.manager->IsAnyPopupsOpened());
}

TEST(PopupTemplatesTest, TheShippedGatePopupLetsATransitionThroughOnlyAfterTheRightTaps) {
    ShippedPopupWorld w("en");
    auto& gate = w.Gate();
    int opened = 0;
    gate.ControlTransition([&] { ++opened; }, framework::ParentalControlShowMode::Popup);
    w.project.frames.RunFor(0.5);
    ASSERT_EQ(w.manager->LastPopupId(), PopupId::PopupParentControlAge);
    auto& root = w.manager->Stack().back()->GetGameObject();
    auto* unlock = root.Find("Window/Unlock");
    ASSERT_NE(unlock, nullptr);
    // With no digits entered yet, Unlock must not run the transition.
    w.Tap(*unlock);
    EXPECT_EQ(opened, 0);
    // The taps follow the gate's own order; a 3 in the sequence taps Window/Digits/Digit3.
    for (int digit : gate.OriginalSequence()) w.Tap(*root.Find("Window/Digits/Digit" + std::to_string(digit)));
    EXPECT_TRUE(gate.IsPassed());
    w.Tap(*unlock);
    EXPECT_EQ(opened, 1);
    w.project.frames.RunFor(0.5);
    EXPECT_FALSE(w.manager->IsAnyPopupsOpened());
}

}  // namespace
