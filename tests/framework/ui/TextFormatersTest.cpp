/*
 * Checks where the UI layout helpers put things, partly through static functions that do pure
 * arithmetic and partly through components in a small world with real fonts. The text formatters
 * do their work at the end of a frame and raise OnRebuild, which the fixture counts in one shared
 * counter. The resize elements instead hand a width in world units from parent to child, at 100
 * sprite pixels to the unit. Tests of both kinds build and configure the objects first, run a
 * frame, then compare transforms and sizes with hand-worked numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ILocalizationController.h"
#include "framework/ui/HorizontalCenteringTextFormater.h"
#include "framework/ui/ProgresbarResizator.h"
#include "framework/ui/ResizeElements.h"
#include "framework/ui/SidePivotFormater.h"
#include "framework/ui/TransformHorizontalCentering.h"
#include "framework/ui/VerticalListFormater.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Container.h"
#include "platform/Fonts.h"
#include "platform/ResourceStore.h"
#include "platform/SlicedSprite.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "support/FrameDriver.h"

namespace {

using framework::Formating::Text::HorizontalCenteringTextFormater;
using framework::Formating::Text::SidePivotFormater;
using framework::Formating::Text::VerticalListFormater;
using platform::Vec3;

// Announces language changes on request; nothing else is asked of it here.
class LanguageSwitch final : public framework::ILocalizationController {
public:
    LocalizationChangeEvent& OnLocalizationChange() override { return changed_; }
    std::string DefaultLanguageCode() const override { return "en"; }
    std::string CurrentRawLanguageCode() const override { return code_; }
    std::string CurrentLanguageCode() const override { return code_; }
    bool IsArabic() const override { return false; }
    std::string GetLanguageCode() const override { return code_; }
    // The code is stored before the event goes out, so a listener that asks for the current code
    // while handling the change gets the new one. Setting the language already in use is announced
    // as well.
    void LocalizationChange(std::string_view code, bool) override {
        code_ = std::string(code);
        changed_.Raise(code_);
    }
    bool HasText(std::string_view) const override { return false; }
    std::string GetText(std::string_view) const override { return {}; }
    std::optional<std::string> GetLocalizedTemplate(std::string_view) const override { return std::nullopt; }

private:
    LocalizationChangeEvent changed_;
    std::string code_ = "en";
};

// A scene whose labels measure with the shipped fonts, a 1280x720 fit-height camera, and the language switch.
class LayoutTest : public ::testing::Test {
protected:
    // The installer is registered before the scene loads, so that the container can supply the
    // fonts and the language switch to components the tests instantiate. At 100 pixels per unit
    // the camera sees 7.2 units of height and, at 1280x720, 12.8 of width.
    void SetUp() override {
        world.SetProjectInstaller([this](platform::Container& c) {
            c.BindInstance(fonts);
            c.Bind<framework::ILocalizationController>().To<framework::ILocalizationController>().FromInstance(language);
        });
        world.RegisterScene("Test", [](platform::Scene&) {});
        ASSERT_TRUE(world.LoadScene("Test"));
        world.ProcessPendingSceneLoad();
        camera = &world.CreateObject("Camera").AddComponent<platform::Camera>();
        camera->SetDesignResolution(1280, 720);
    }
    void TearDown() override { world.Shutdown(); }

    platform::Container& SceneContainer() { return world.ActiveScene()->GetContainer(); }
    platform::TextLabel& Label(platform::GameObject& parent, const std::string& name, const std::string& text, float size = 36) {
        auto& object = parent.CreateChild(name);
        // Distinct values on the three axes show which ones a formatter writes: a vertical list
        // must leave x and z, a row must leave y, and a skipped label keeps the whole position.
        object.GetTransform().SetLocalPosition({0.25f, 9, 1});  // where the scene data left it
        return object.AddComponent<platform::TextLabel>(text, std::string(platform::Fonts::kRegular), size);
    }
    template <class T>
    T& Formatter(platform::GameObject& object) {
        // Created through the scene container, so that the localization controller can be
        // injected. Formatters made here share one counter, so with two of them the first frame
        // adds 2 to rebuilds.
        auto& formatter = SceneContainer().InstantiateComponent<T>(object);
        subscriptions += formatter.OnRebuild.Subscribe([this] { ++rebuilds; });
        return formatter;
    }

    platform::ResourceStore store{platform::ResourceStore::BuildRoots()};
    platform::Fonts fonts{store};
    LanguageSwitch language;
    platform::World world;
    testing_support::FrameDriver frames{world};
    platform::Camera* camera = nullptr;
    int rebuilds = 0;
    platform::SubscriptionSet subscriptions;
};

// Stack walks down from 0: each label sits at the running y, which then drops by its height plus
// the gap. Heights 1 and 2 give positions 0 and -1.5, the running y ends at -4, and one more gap
// makes the height -4.5. With no labels just that last gap remains.
TEST(VerticalListLayoutTest, StacksHeightsDownwardsWithTheGap) {
    const auto two = VerticalListFormater::Stack({1, 2}, 0.5f);
    EXPECT_EQ(two.positions, (std::vector<float>{0, -1.5f}));
    EXPECT_FLOAT_EQ(two.height, -4.5f);
    const auto none = VerticalListFormater::Stack({}, 0.5f);
    EXPECT_TRUE(none.positions.empty());
    EXPECT_FLOAT_EQ(none.height, -0.5f);
}

TEST_F(LayoutTest, VerticalListPlacesShownLabelsByTheirHeightsAndSkipsEmptyOnes) {
    ASSERT_TRUE(fonts.Ready());
    auto& root = world.CreateObject("List");
    auto& first = Label(root, "First", "Settings", 36);
    auto& empty = Label(root, "Empty", "");
    auto& second = Label(root, "Second", "Sound\nMusic", 48);
    auto& list = Formatter<VerticalListFormater>(root);
    list.SetOffset(0.5f);
    for (auto* label : {&first, &empty, &second}) list.Add(*label);

    // Update lets the formatter start and ask for its rebuild, and EndFrame carries it out, so the
    // count moves between the two calls.
    world.Update(1.0 / 60);
    EXPECT_EQ(rebuilds, 0);  // at the end of the frame it starts in
    world.EndFrame();
    EXPECT_EQ(rebuilds, 1);

    const float h1 = first.RenderedHeight(), h2 = second.RenderedHeight();
    ASSERT_GT(h1, 0);
    ASSERT_GT(h2, h1);
    EXPECT_EQ(first.GetTransform().LocalPosition(), (Vec3{0.25f, 0, 1}));
    EXPECT_FLOAT_EQ(second.GetTransform().LocalPosition().y, -(h1 + 0.5f));
    EXPECT_EQ(empty.GetTransform().LocalPosition(), (Vec3{0.25f, 9, 1}));  // not moved
    // The same sum as Stack({h1, h2}, 0.5): the empty label adds neither a height nor a gap.
    EXPECT_FLOAT_EQ(list.Height(), -(h1 + 0.5f) - (h2 + 0.5f) - 0.5f);
}

TEST_F(LayoutTest, LanguageChangeRebuildsEnabledFormattersAtTheEndOfThatFrame) {
    auto& root = world.CreateObject("List");
    auto& label = Label(root, "Title", "Hi");
    auto& list = Formatter<VerticalListFormater>(root);
    list.Add(label);
    auto& other = world.CreateObject("Other");
    auto& parked = Formatter<VerticalListFormater>(other);
    frames.Frames(1);
    ASSERT_EQ(rebuilds, 2);
    parked.SetEnabled(false);

    label.SetText("");  // the rebuild notices: the list is empty now
    world.Update(1.0 / 60);
    language.LocalizationChange("fr", true);
    EXPECT_EQ(rebuilds, 2);
    world.EndFrame();
    EXPECT_EQ(rebuilds, 3);  // the disabled formatter did not rebuild
    // A list with nothing to show reports 0, although Stack itself returns a negative height for
    // an empty input when there is a gap.
    EXPECT_FLOAT_EQ(list.Height(), 0);

    // Requests are not merged.
    world.Update(1.0 / 60);
    // Two changes in one frame queue two rebuilds, taking the counter from 3 to 5. The two further
    // frames add none, because a rebuild happens on request and not per frame.
    language.LocalizationChange("de", true);
    language.LocalizationChange("en", true);
    world.EndFrame();
    EXPECT_EQ(rebuilds, 5);
    frames.Frames(2);
    EXPECT_EQ(rebuilds, 5);
}

// The total width is the widths plus the gaps between them, and the row starts half of it left of
// 0. Widths 2 and 4 with gap 1 make 7, so the row begins at -3.5: the first centre is -2.5, the
// second label begins at -0.5 and its centre is 1.5.
TEST(HorizontalRowLayoutTest, CentresTheRowOnTheOriginForAnyCount) {
    EXPECT_EQ(HorizontalCenteringTextFormater::CenteredPositions({}, 1), std::vector<float>{});
    EXPECT_EQ(HorizontalCenteringTextFormater::CenteredPositions({3}, 1), std::vector<float>{0});
    EXPECT_EQ(HorizontalCenteringTextFormater::CenteredPositions({2, 4}, 1), (std::vector<float>{-2.5f, 1.5f}));
    EXPECT_EQ(HorizontalCenteringTextFormater::CenteredPositions({2, 2, 2}, 0.5f), (std::vector<float>{-2.5f, 0, 2.5f}));
}

TEST_F(LayoutTest, HorizontalRowSkipsInactiveLabelsAndFitsEachHitBoxToItsText) {
    auto& root = world.CreateObject("Row");
    auto& left = Label(root, "Left", "Play");
    auto& hidden = Label(root, "Hidden", "Hidden words");
    auto& right = Label(root, "Right", "Download all");
    left.GetGameObject().AddComponent<platform::Collider>(platform::Vec2{9, 0.7f});
    hidden.GetGameObject().SetActive(false);
    auto& row = Formatter<HorizontalCenteringTextFormater>(root);
    for (auto* label : {&left, &hidden, &right}) row.Add(label->GetGameObject(), *label);
    frames.Frames(1);

    const float wl = left.RenderedWidth(), wr = right.RenderedWidth();
    ASSERT_GT(wl, 0);
    // The 1 is the gap the formatter uses when no offset is set. The hidden label counts for
    // neither width nor gap, and it keeps its old x.
    const float total = wl + 1 + wr;
    EXPECT_FLOAT_EQ(left.GetTransform().LocalPosition().x, -total / 2 + wl / 2);
    EXPECT_FLOAT_EQ(right.GetTransform().LocalPosition().x, total / 2 - wr / 2);
    EXPECT_FLOAT_EQ(right.GetTransform().LocalPosition().y, 9);
    EXPECT_FLOAT_EQ(hidden.GetTransform().LocalPosition().x, 0.25f);
    const auto box = left.GetGameObject().GetComponent<platform::Collider>()->Size();
    EXPECT_FLOAT_EQ(box.x, wl);
    EXPECT_FLOAT_EQ(box.y, 0.7f);
}

// The third argument is the alignment: -1 left, 0 centred, 1 right. The text's centre is x +
// alignment * (rectangle - text) / 2, and the pivot lies half the text width plus the offset
// beside it. Left-aligned, the centre is 10 - 2 = 8, giving 9.5 on the right and 6.5 on the left.
TEST(SidePivotLayoutTest, PivotSitsTheOffsetBesideTheVisibleTextWhateverTheAlignment) {
    using D = SidePivotFormater::Direction;
    // Rectangle 6 wide, text 2 wide, label at x 10, offset 0.5.
    EXPECT_FLOAT_EQ(SidePivotFormater::PivotX(6, 2, 0, 0.5f, D::right, 10), 11.5f);  // centred: x + w/2 + offset
    EXPECT_FLOAT_EQ(SidePivotFormater::PivotX(6, 2, 0, 0.5f, D::left, 10), 8.5f);
    EXPECT_FLOAT_EQ(SidePivotFormater::PivotX(6, 2, -1, 0.5f, D::right, 10), 9.5f);  // text at the rectangle's left
    EXPECT_FLOAT_EQ(SidePivotFormater::PivotX(6, 2, -1, 0.5f, D::left, 10), 6.5f);
    EXPECT_FLOAT_EQ(SidePivotFormater::PivotX(6, 2, 1, 0.5f, D::right, 10), 13.5f);
}

TEST_F(LayoutTest, SidePivotReadsTheLabelsAlignmentAndSkipsAMissingPivot) {
    auto& root = world.CreateObject("Header");
    auto& label = Label(root, "Title", "Parents");
    label.SetRectSize({6, 1});
    label.SetAlignment(platform::TextAlignment::TopLeft);
    auto& icon = root.CreateChild("Icon");
    icon.GetTransform().SetLocalPosition({0, 3, 2});
    auto& formatter = Formatter<SidePivotFormater>(root);
    formatter.SetTextMesh(&label);
    formatter.SetRightPivot({icon.GetHandle(), 0.3f});  // no left pivot
    frames.Frames(1);
    const float w = label.RenderedWidth();
    ASSERT_GT(w, 0);
    // TopLeft counts as alignment -1, so the text's centre is (6 - w) / 2 left of the label. The
    // last 0.25 is the label's own x.
    EXPECT_NEAR(icon.GetTransform().Position().x, -(6 - w) / 2 + w / 2 + 0.3f + 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(icon.GetTransform().Position().y, 3);
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(LayoutTest, ResizeChainStretchesToTheCameraWidthAndHandsTheWidthDown) {
    // The view is 12.8 units wide.
    auto& head = world.CreateObject("Panel");
    head.GetTransform().SetLocalPosition({1, 0, 0});
    auto& panel = head.AddComponent<platform::SlicedSprite>("Ui", "panel", platform::Vec2{300, 80});
    auto& innerObject = head.CreateChild("Inner");
    innerObject.GetTransform().SetLocalPosition({0.5f, 0, 0});
    auto& innerSprite = innerObject.AddComponent<platform::SlicedSprite>("Ui", "panel", platform::Vec2{100, 60});
    auto& inner = innerObject.AddComponent<framework::SlicedSpriteResizing>();
    inner.SetSprite(&innerSprite);
    inner.SetOffsetFromRight(0.2f);

    auto& textObject = innerObject.CreateChild("Text");
    // The text element subtracts the x of the object it sits on, 0.3 here, and not the 0.25 of the
    // label it resizes.
    textObject.GetTransform().SetLocalPosition({0.3f, 0, 0});
    auto& text = Label(textObject, "Label", "Caption");
    text.SetRectSize({2, 0.8f});
    auto& textResize = textObject.AddComponent<framework::TextLabelResize>();
    textResize.SetText(&text);
    textResize.SetOffsetFromRight(0.1f);
    auto& arrow = innerObject.CreateChild("Arrow").AddComponent<framework::TransformReposition>();
    arrow.SetOffsetFromRight(0.5f);
    auto& middle = innerObject.CreateChild("Middle").AddComponent<framework::TransformRepositionCenter>();
    auto& hitObject = innerObject.CreateChild("Hit");
    // The box is placed by its centre, so besides the new width its x offset has to move to half
    // the received width, 5.3. Its height and y offset stay.
    auto& box = hitObject.AddComponent<platform::Collider>(platform::Vec2{1, 0.6f}, platform::Vec2{0, 0.1f});
    auto& hit = hitObject.AddComponent<framework::ColliderResizing>();
    hit.SetCollider(&box);
    hit.SetOffsetFromBorder(0.4f);
    inner.SetNextObjects({platform::Component::MakeHandle<framework::BaseResizeElement>(textResize),
                          platform::Component::MakeHandle<framework::BaseResizeElement>(arrow),
                          platform::Component::MakeHandle<framework::BaseResizeElement>(middle),
                          platform::Component::MakeHandle<framework::BaseResizeElement>(hit)});

    auto& chain = SceneContainer().InstantiateComponent<framework::SlicedSpriteResizingByCamera>(head);
    chain.SetCamera(camera);
    chain.SetSprite(&panel);
    chain.SetOffsetFromRight(0.5f);
    chain.SetNextObjects({platform::Component::MakeHandle<framework::BaseResizeElement>(inner)});
    frames.Frames(1);

    EXPECT_NEAR(panel.Dimensions().x, 100 * (12.8f - 1 - 0.5f), 1e-3f);  // 1130
    EXPECT_FLOAT_EQ(panel.Dimensions().y, 80);
    EXPECT_NEAR(innerSprite.Dimensions().x, 1130 - 100 * (0.5f + 0.2f), 1e-3f);  // 1060
    EXPECT_FLOAT_EQ(innerSprite.Dimensions().y, 60);
    EXPECT_NEAR(text.RectSize().x, 10.6f - 0.3f - 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(text.RectSize().y, 0.8f);
    EXPECT_NEAR(arrow.GetTransform().LocalPosition().x, 10.6f - 0.5f, 1e-4f);
    EXPECT_NEAR(middle.GetTransform().LocalPosition().x, 5.3f, 1e-4f);
    EXPECT_NEAR(box.Size().x, 10.6f - 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(box.Size().y, 0.6f);
    EXPECT_NEAR(box.Offset().x, 5.3f, 1e-4f);
    EXPECT_FLOAT_EQ(box.Offset().y, 0.1f);

    // The chain runs once, when its head starts.
    world.GetScreen().SetSize(2400, 1080);
    frames.Frames(2);
    EXPECT_NEAR(panel.Dimensions().x, 1130, 1e-3f);
}

TEST_F(LayoutTest, HeadScalesItsWidthByTheScaleFactor) {
    auto& head = world.CreateObject("Panel");
    head.GetTransform().SetLocalPosition({1, 0, 0});
    auto& panel = head.AddComponent<platform::SlicedSprite>("Ui", "panel", platform::Vec2{300, 80});
    auto& chain = SceneContainer().InstantiateComponent<framework::SlicedSpriteResizingByCamera>(head);
    chain.SetCamera(camera);
    chain.SetSprite(&panel);
    chain.SetOffsetFromRight(0.5f);
    chain.SetScaleKoef(2);
    frames.Frames(1);
    // The factor applies to the object's x and to the final width but not to the right offset:
    // 12.8 - 2 - 0.5 = 10.3 units, which gives 2060 pixels.
    EXPECT_NEAR(panel.Dimensions().x, 2 * 100 * (12.8f - 1 * 2 - 0.5f), 1e-3f);
}

TEST_F(LayoutTest, ProgressBarStretcherWidensAllThreeBarsToTheView) {
    world.GetScreen().SetSize(2400, 1080);  // fit height: 16 units wide
    auto& bar = world.CreateObject("Progress");
    auto& bg = bar.CreateChild("Bg").AddComponent<platform::SlicedSprite>("Ui", "bar_bg", platform::Vec2{100, 30});
    auto& pg = bar.CreateChild("Pg").AddComponent<platform::SlicedSprite>("Ui", "bar_fill", platform::Vec2{50, 20});
    auto& buffer = bar.CreateChild("Buffer").AddComponent<platform::SlicedSprite>("Ui", "bar_fill", platform::Vec2{70, 20});
    // The bars are resized while the component is being added, with no frame run, so the screen
    // size must be set beforehand. All three get the full 1600 pixels whatever widths they had.
    bar.AddComponent<framework::ProgresbarResizator>(&bg, &pg, &buffer, camera);
    EXPECT_NEAR(bg.Dimensions().x, 1600, 1e-3f);
    EXPECT_NEAR(pg.Dimensions().x, 1600, 1e-3f);
    EXPECT_NEAR(buffer.Dimensions().x, 1600, 1e-3f);
    EXPECT_FLOAT_EQ(bg.Dimensions().y, 30);
    EXPECT_FLOAT_EQ(pg.Dimensions().y, 20);
}

TEST_F(LayoutTest, HorizontalCenteringSpreadsOrSpacesObjectsAndCopesWithASingleOne) {
    auto& root = world.CreateObject("Dots");
    std::vector<platform::Handle<platform::GameObject>> objects;
    for (int i = 0; i < 5; ++i) objects.push_back(root.CreateChild("Dot" + std::to_string(i)).GetHandle());
    auto& centering = root.AddComponent<framework::Formating::TransformHorizontalCentering>();
    centering.SetObjects(objects);
    auto xs = [&] {
        std::vector<float> out;
        for (auto& o : objects) out.push_back(o->GetTransform().Position().x);
        return out;
    };
    centering.SpreadBetweenExtremes();  // extreme -8 by default
    EXPECT_EQ(xs(), (std::vector<float>{-8, -4, 0, 4, 8}));
    // With a fixed step the row is centred on 0, so the first x is -(5 - 1) * 1.5 / 2 = -3.
    centering.SetOffset(1.5f);
    centering.SpaceByOffset();
    EXPECT_EQ(xs(), (std::vector<float>{-3, -1.5f, 0, 1.5f, 3}));

    // One object leaves no steps between the extremes, so a step of 16 / (count - 1) cannot be
    // worked out. The object goes to the middle and keeps its y.
    objects.resize(1);
    objects[0]->GetTransform().SetLocalPosition({5, 1, 0});
    centering.SetObjects(objects);
    centering.SpreadBetweenExtremes();
    EXPECT_EQ(objects[0]->GetTransform().Position().x, 0);  // not a division by zero
    EXPECT_EQ(objects[0]->GetTransform().Position().y, 1);
}

}  // namespace
