/*
 * Checks that radio groups keep their selection in step with the looks of their buttons, for
 * groups that pick by list position and for groups that pick by string id. Buttons are boxes
 * placed under an inactive root and handed to the group, and the root is activated last so nothing
 * starts half configured. The tests then pick directly or tap at the world position of a box. They
 * read the outcome from the Off and On children or from a recorded state, along with the group's
 * value and a count of its change announcements.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/AbstractRadioButton.h"
#include "framework/ui/AbstractRadioButtonGroup.h"
#include "framework/ui/RadioButton.h"
#include "framework/ui/RadioGroup.h"
#include "platform/EngineLog.h"
#include "platform/InterfaceFixture.h"

namespace {

using interface_testing::InterfaceFixture;

class RadioGroupTest : public InterfaceFixture {
protected:
    // Binds the fixture's own log, so a test can subscribe to the instance that the buttons write
    // to.
    void ExtraBindings(platform::Container& c) override { c.BindInstance(engineLog); }

    // Three buttons side by side at x = 0, 2 and 4, each with an "Off" and an "On" look.
    framework::RadioGroup& MakeGroup(int startValue, int count = 3) {
        auto& root = world.CreateObject("Group");
        // Stays inactive until the button list, the start value and the subscription are all in
        // place.
        root.SetActive(false);
        std::vector<platform::Handle<framework::RadioButton>> handles;
        for (int i = 0; i < count; ++i) {
            auto& object = AddBox("Radio" + std::to_string(i), {2.0f * i, 0, 0}, {1, 1}, true, &root);
            auto& button = SceneContainer().InstantiateComponent<framework::RadioButton>(object);
            auto& off = object.CreateChild("Off");
            auto& on = object.CreateChild("On");
            on.SetActive(false);  // the scene shows every button off
            button.SetLooks(off.GetHandle(), on.GetHandle());
            // Appended without clearing: a test that builds a second group must empty the list
            // first, or Looks() would read buttons of the destroyed one.
            buttons.push_back(&button);
            handles.push_back(platform::Component::MakeHandle(button));
        }
        auto& group = SceneContainer().InstantiateComponent<framework::RadioGroup>(root);
        // The position in this list is the button's value, so the box at x = 4 stands for 2.
        group.SetRadioButtons(std::move(handles));
        group.SetStartValue(startValue);
        // Subscribed before activation, so an announcement made while the group starts would be
        // counted too.
        changes = group.OnValueChanged.Subscribe([this] { ++changed; });
        root.SetActive(true);
        return group;
    }
    // "-" for off and "+" for on, button by button.
    [[nodiscard]] std::string Looks() const {
        std::string looks;
        for (auto* b : buttons) {
            const bool on = b->GetGameObject().Find("On")->ActiveSelf();
            const bool off = b->GetGameObject().Find("Off")->ActiveSelf();
            // Both looks active, or neither, gives '?', so a half-switched button fails every
            // comparison.
            looks += on && !off ? '+' : (!on && off ? '-' : '?');
        }
        return looks;
    }
    platform::EngineLog engineLog{platform::EngineLog::Sink{}};
    std::vector<framework::RadioButton*> buttons;
    platform::Subscription changes;
    int changed = 0;
};

TEST_F(RadioGroupTest, StartValueAndPickValue) {
    struct Row {
        int start;
        int pick;
        std::string looks;
        int value;
    };
    const std::vector<Row> rows = {
        {1, 2, "--+", 2},
        {1, 0, "+--", 0},
        {1, -1, "---", 1},  // outside the list: everything off, the value kept
        {2, 3, "---", 2},
        {7, 1, "-+-", 1},   // a start outside the list shows nothing until a pick
    };
    for (const auto& row : rows) {
        // The trace number packs both inputs: start 1 with pick 2 gives 12, and start 1 with pick
        // -1 gives 9.
        SCOPED_TRACE(row.start * 10 + row.pick);
        buttons.clear();
        auto& group = MakeGroup(row.start);
        EXPECT_EQ(group.Value(), row.start);
        group.PickValue(row.pick);
        EXPECT_EQ(Looks(), row.looks);
        EXPECT_EQ(group.Value(), row.value);
        // Picking by value is silent, unlike a tap. The counter is not reset between rows, so it
        // must stay 0 through all of them.
        EXPECT_EQ(changed, 0);
        // The old group goes before the next row puts new boxes at the same positions.
        group.GetGameObject().Destroy();
        frames.Frames(1);
    }
}

TEST_F(RadioGroupTest, ATapPicksTheButtonAndAnnouncesIt) {
    auto& group = MakeGroup(0);
    EXPECT_EQ(Looks(), "+--");
    Tap(4, 0);
    EXPECT_EQ(Looks(), "--+");
    EXPECT_EQ(group.Value(), 2);
    EXPECT_EQ(group.GetCurrentButton(), buttons[2]);
    EXPECT_EQ(group.GetCurrentButton<framework::RadioButton>(), buttons[2]);
    EXPECT_EQ(changed, 1);

    // Picking null turns everything off and is announced, yet Value() keeps 2 while the current
    // button becomes null. The two can therefore disagree.
    group.PickRadioButton(nullptr);
    EXPECT_EQ(Looks(), "---");
    EXPECT_EQ(group.Value(), 2);
    EXPECT_EQ(group.GetCurrentButton(), nullptr);
    EXPECT_EQ(changed, 2);

    // A button of another group changes nothing and announces nothing.
    auto& stranger = SceneContainer().InstantiateComponent<framework::RadioButton>(AddBox("Stranger", {9, 9, 0}));
    group.PickRadioButton(&stranger);
    EXPECT_EQ(changed, 2);
}

TEST_F(RadioGroupTest, AButtonWithoutAGroupLogsAnError) {
    std::vector<std::string> errors;
    auto token = engineLog.OnMessage.Subscribe([&](platform::LogLevel level, const std::string& line) {
        if (level == platform::LogLevel::Error) errors.push_back(line);
    });
    auto& lonely = SceneContainer().InstantiateComponent<framework::RadioButton>(AddBox("Lonely", {0, 0, 0}));
    auto& on = lonely.GetGameObject().CreateChild("On");
    lonely.SetLooks({}, on.GetHandle());
    // A new child starts active, so this switches the On look off. The final check then shows that
    // a tap without a group does not light it.
    lonely.Deactivate();
    Tap(0, 0);
    EXPECT_EQ(errors, std::vector<std::string>{"Radio button Lonely group is null"});
    EXPECT_FALSE(on.ActiveSelf());
}

// The family that selects by id.
struct ColourButton : framework::ui::AbstractRadioButton<std::string> {
    bool state = false;
    int shown = 0;
    void SetState(bool on) override {
        state = on;
        ++shown;
    }
};
using ColourGroup = framework::ui::AbstractRadioButtonGroup<std::string, ColourButton>;

TEST_F(RadioGroupTest, AGroupByIdSelectsItsFeaturedIdAtStartAndATappedButtonsId) {
    auto& root = world.CreateObject("Colours");
    root.SetActive(false);
    const std::vector<std::string> ids = {"red", "green", "red", "blue"};
    std::vector<ColourButton*> colours;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The index keeps object names distinct although "red" occurs twice: red0, green1, red2,
        // blue3.
        auto& object = AddBox(ids[i] + std::to_string(i), {2.0f * static_cast<float>(i), 0, 0}, {1, 1}, true, &root);
        auto& button = SceneContainer().InstantiateComponent<ColourButton>(object);
        button.SetId(ids[i]);
        colours.push_back(&button);
    }
    auto& group = SceneContainer().InstantiateComponent<ColourGroup>(root);
    group.SetFeaturedObject("red");
    // Collects the buttons while the root is still inactive; all four are expected.
    group.FindButtons();
    EXPECT_EQ(group.Buttons().size(), 4u);
    root.SetActive(true);
    frames.Frames(1);
    auto states = [&] {
        std::string s;
        for (auto* c : colours) s += c->state ? '+' : '-';
        return s;
    };
    EXPECT_EQ(group.CurrentObject(), "red");
    // Selection goes by id and not by button, so both red ones light up together.
    EXPECT_EQ(states(), "+-+-");
    // x = 6 is index 3, the blue button; the later tap at x = 2 hits green.
    Tap(6, 0);
    EXPECT_EQ(group.CurrentObject(), "blue");
    EXPECT_EQ(states(), "---+");
    // Disabled, the group no longer hears its buttons.
    group.SetEnabled(false);
    Tap(2, 0);
    EXPECT_EQ(group.CurrentObject(), "blue");
}

}  // namespace
