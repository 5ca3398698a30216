/*
 * Collects analytics lines from the debug service, stamps them with the local time and publishes
 * the filtered text to two views, one in the panel and one over the app. Inject builds the buttons
 * and views; InitInner subscribes to the log and gives the buttons their actions, so it must come
 * second. New lines update shown_ in place, while a filter change rebuilds it from lines_. Both
 * paths must yield the same text, newest line first, with shownCount_ matching it.
 */
#include "framework/devtools/AnalyticsDebugModule.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "framework/IDebugService.h"
#include "framework/devtools/DebugFactory.h"
#include "platform/Container.h"
#include "platform/PreferenceStore.h"
#include "platform/WallClock.h"

namespace framework {
namespace {

constexpr std::string_view kTag = "ANALYTICS";
constexpr std::string_view kSessionTimerEvent = "10_SST";

void RemoveAll(std::string& text, std::string_view what) {
    // An empty search text is found at every position and erasing it removes nothing, so the loop
    // below would not end.
    if (what.empty()) return;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

const char* EnabledText(bool enabled) { return enabled ? "enabled" : "disabled"; }

}  // namespace

void AnalyticsLogView::Draw(platform::IImmediateGui& gui, const platform::GuiRect& rect, float scale) {
    // The font shrinks with the panel but stops at 8: a scale of 0.5 gives 12, and 0.25 would give
    // 6 and is raised to 8.
    const int font = std::max(8, static_cast<int>(24 * scale));
    // Sized to the text, so the whole log scrolls.
    const float height = gui.TextHeight(text_, font, rect.width - 20 * scale) + 8 * scale;
    gui.BeginScrollArea("AnalyticsLog", rect, height, scroll_);
    gui.Label({0, 0, rect.width - 14 * scale, height}, text_, {font, platform::GuiAlignment::UpperLeft});
    gui.EndScrollArea();
}

void FiltersSettings::Init(std::function<void()> refresh) {
    TagsAvailability.clear();
    for (const auto& tag : AnalyticsTags) {
        auto button = std::find_if(_filterButtons.begin(), _filterButtons.end(),
                                   [&tag](const DebugBaseButton* b) { return b && b->Name().find(tag) != std::string::npos; });
        // A tag without a button gets no entry, so Matches does not look for it.
        if (button == _filterButtons.end()) continue;
        TagsAvailability.emplace_back(tag, true);
        DebugBaseButton* b = *button;
        // The action keeps an index, not a reference, because later tags can still make the vector
        // reallocate.
        const std::size_t index = TagsAvailability.size() - 1;
        b->SetLabel(fmt::format("{} events: {}", tag, EnabledText(true)));
        b->SetAction([this, b, index, refresh] {
            auto& [name, enabled] = TagsAvailability[index];
            enabled = !enabled;
            b->SetLabel(fmt::format("{} events: {}", name, EnabledText(enabled)));
            if (refresh) refresh();
        });
    }
}

void OverlaySettings::Init() {
    if (_button) {
        _button->SetLabel(fmt::format("Log overlay: {}", EnabledText(_enableLogView)));
        _button->SetAction([this] {
            _enableLogView = !_enableLogView;
            _button->SetLabel(fmt::format("Log overlay: {}", EnabledText(_enableLogView)));
            if (_commonAnalyticsLogView) _commonAnalyticsLogView->SetState(_enableLogView);
        });
    }
    // A step of zero keeps the stored alpha and brings the background and the label in line with
    // it.
    ChangeAlpha(0);
}

void OverlaySettings::ChangeAlpha(float delta) {
    if (!_overlayAlpha) return;
    // Kept to four decimals so that steps of 0.05 stay plain numbers.
    const float value = std::round(std::clamp(_overlayAlpha->Value() + delta, 0.0f, 1.0f) * 10000.0f) / 10000.0f;
    _overlayAlpha->Value(value);
    if (_overlayBg) _overlayBg->SetBackground({1, 1, 1, value});
    if (_alphaLabel) _alphaLabel->SetText(fmt::format("{}", value));
}

void AnalyticsDebugModule::Inject(platform::Container& container) {
    // The base must go first: it resolves the factory that the Create calls below use.
    AbstractDebugModule::Inject(container);
    _debugService = container.TryResolve<IDebugService>();
    wallClock_ = container.TryResolve<platform::IWallClock>();
    _overlaySettings._overlayAlpha.emplace(container.Resolve<platform::IPreferenceStore>(), std::string(OverlaySettings::OverlayAlphaPrefsName), 0.3f);
    // The module's template: the overlay switch, the alpha steps, one filter button per tag and the log.
    _overlaySettings._button = CreateButton(std::string("Log overlay"), {});
    _overlaySettings._alphaLabel = CreateLabel("Overlay alpha", "");
    CreateButton(std::string("Overlay alpha -"), [this] { OverlayDecAlpha(); });
    CreateButton(std::string("Overlay alpha +"), [this] { OverlayIncAlpha(); });
    for (const auto& tag : FiltersSettings::AnalyticsTags) {
        auto* button = CreateButton(tag + " events", {});
        // FiltersSettings::Init finds each button by the tag inside this name, so the name must
        // keep the tag.
        button->SetName("Filter" + tag + "Button");
        _filtersSettings._filterButtons.push_back(button);
    }
    _debugPanelAnalyticsLogView = std::make_shared<AnalyticsLogView>();
    _debugPanelAnalyticsLogView->SetHeight(700);
    _debugPanelAnalyticsLogView->SetActive(false);
    AddItem(_debugPanelAnalyticsLogView);
    _commonAnalyticsLogView->SetActive(false);
    // One view plays both parts, holding the overlay's text and its background colour. It is not
    // added to the items, since DrawOverlay paints it.
    _overlaySettings._commonAnalyticsLogView = _commonAnalyticsLogView.get();
    _overlaySettings._overlayBg = _commonAnalyticsLogView.get();
}

void AnalyticsDebugModule::InitInner() {
    // Without the service there are no lines to show, and the switch and filter buttons keep their
    // empty actions.
    if (!_debugService) return;
    rawLog_ = _debugService->OnRawLog().Subscribe([this](const std::string& line) { OnRawLog(line); });
    _overlaySettings.Init();
    _filtersSettings.Init([this] { Refresh(); });
}

std::string AnalyticsDebugModule::LocalTime() const {
    const auto now = wallClock_ ? wallClock_->Now() : std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Twelve-hour clock without a day half: hour 0 becomes 12 and 13 becomes 01.
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    return fmt::format("{:02}:{:02}:{:02}", hour, local.tm_min, local.tm_sec);
}

// One enabled tag anywhere in the line is enough, even if the line also holds a disabled one.
// "ALL" is matched as plain text like the other tags.
bool AnalyticsDebugModule::Matches(const std::string& line) const {
    return std::any_of(_filtersSettings.TagsAvailability.begin(), _filtersSettings.TagsAvailability.end(),
                       [&line](const auto& tag) { return tag.second && line.find(tag.first) != std::string::npos; });
}

void AnalyticsDebugModule::OnRawLog(const std::string& raw) {
    // Keeps lines that carry the analytics tag and drops the session timer's events among them.
    if (raw.find(kTag) == std::string::npos || raw.find(kSessionTimerEvent) != std::string::npos) return;
    std::string line = raw;
    RemoveAll(line, fmt::format("<color=#FF00FF>{}: ", kTag));
    RemoveAll(line, "</color>");
    line = fmt::format("{}: {}", LocalTime(), line);
    // Makes room before the push, so the count stays within kMaxLines.
    if (lines_.size() == kMaxLines) {
        // The oldest line is the last one shown, when it is shown at all.
        if (Matches(lines_.front()) && shownCount_ > 0) {
            const auto cut = shown_.rfind('\n');
            // With a single shown line there is no line break to cut at, so the whole text goes.
            shown_.erase(cut == std::string::npos ? 0 : cut);
            --shownCount_;
        }
        lines_.pop_front();
    }
    lines_.push_back(line);
    if (Matches(line)) {
        shown_.insert(0, shownCount_ == 0 ? line : line + "\n");
        ++shownCount_;
    }
    Publish();
}

void AnalyticsDebugModule::Refresh() {
    shown_.clear();
    shownCount_ = 0;
    // Walks from the newest line back, giving the same order as the insertions at the front in
    // OnRawLog.
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        if (!Matches(*it)) continue;
        if (shownCount_++ > 0) shown_ += '\n';
        shown_ += *it;
    }
    Publish();
}

// Hidden views get the text too, so they are up to date when switched on.
void AnalyticsDebugModule::Publish() {
    _commonAnalyticsLogView->Refresh(shown_);
    _debugPanelAnalyticsLogView->Refresh(shown_);
}

void AnalyticsDebugModule::Show() {
    AbstractDebugModule::Show();
    _debugPanelAnalyticsLogView->SetState(true);
}

void AnalyticsDebugModule::Hide() {
    AbstractDebugModule::Hide();
    // The panel's view is made in Inject and is null before that.
    if (_debugPanelAnalyticsLogView) _debugPanelAnalyticsLogView->SetState(false);
}

void AnalyticsDebugModule::DrawOverlay(platform::IImmediateGui& gui) {
    if (!_commonAnalyticsLogView->IsActive()) return;
    const platform::Vec2 screen = gui.ScreenSize();
    // Sizes follow a screen 1080 high: at 540 the scale is 0.5 and the font 11. The box starts at
    // 55% of the width and ends at 98%.
    const float scale = std::max(0.3f, screen.y / 1080.0f);
    const platform::GuiRect rect{screen.x * 0.55f, screen.y * 0.1f, screen.x * 0.43f, screen.y * 0.6f};
    gui.Box(rect, "", {10, platform::GuiAlignment::UpperLeft, platform::Color::White(), _commonAnalyticsLogView->Background()});
    gui.Label(rect, _commonAnalyticsLogView->Text(),
              {std::max(8, static_cast<int>(22 * scale)), platform::GuiAlignment::UpperLeft, platform::Color{0.05f, 0.05f, 0.05f, 1}});
}

}  // namespace framework
