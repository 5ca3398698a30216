#pragma once
// The analytics log: the developer log's analytics lines, newest first, filtered by tag, in the panel and in
// an optional overlay over the app.

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/SerializedPrefs.h"
#include "framework/devtools/AbstractDebugModule.h"

namespace platform {
class IWallClock;
}

namespace framework {

class IDebugService;

// A text shown in a scroll view sized to it, or over the screen on a background.
class AnalyticsLogView : public DebugWidget {
public:
    void Refresh(std::string text) { text_ = std::move(text); }
    void SetState(bool on) { SetActive(on); }
    [[nodiscard]] const std::string& Text() const { return text_; }
    void SetBackground(platform::Color color) { background_ = color; }
    [[nodiscard]] platform::Color Background() const { return background_; }

    void Draw(platform::IImmediateGui& gui, const platform::GuiRect& rect, float scale) override;

private:
    std::string text_;
    platform::Color background_ = platform::Color::Clear();
    float scroll_ = 0;
};

struct FiltersSettings {
    inline static const std::vector<std::string> AnalyticsTags = {"ALL", "GD", "MO", "FE", "BF", "PROPERTY"};

    // Template data: one button per tag, its object name holding the tag.
    std::vector<DebugBaseButton*> _filterButtons;
    // Tag to whether its lines are shown, in tag order.
    std::vector<std::pair<std::string, bool>> TagsAvailability;

    void Init(std::function<void()> refresh);
};

struct OverlaySettings {
    static constexpr std::string_view OverlayAlphaPrefsName = "ANALYTICS_OVERLAY_ALPHA";
    static constexpr float OverlayAlphaStep = 0.05f;

    AnalyticsLogView* _commonAnalyticsLogView = nullptr;
    DebugBaseButton* _button = nullptr;
    AnalyticsLogView* _overlayBg = nullptr;
    DebugLabel* _alphaLabel = nullptr;
    bool _enableLogView = false;
    std::optional<SerializedPrefsFloat> _overlayAlpha;

    void Init();
    void IncAlpha() { ChangeAlpha(OverlayAlphaStep); }
    void DecAlpha() { ChangeAlpha(-OverlayAlphaStep); }
    void ChangeAlpha(float delta);
};

class AnalyticsDebugModule : public AbstractDebugModule {
public:
    // The lines kept; the oldest go first.
    static constexpr std::size_t kMaxLines = 1000;

    void Inject(platform::Container& container) override;
    [[nodiscard]] std::string ModuleName() const override { return "Analytics"; }
    [[nodiscard]] float GetHeight() const override { return 700; }
    void Show() override;
    void Hide() override;

    void OverlayIncAlpha() { _overlaySettings.IncAlpha(); }
    void OverlayDecAlpha() { _overlaySettings.DecAlpha(); }

    [[nodiscard]] const std::deque<std::string>& Lines() const { return lines_; }
    [[nodiscard]] OverlaySettings& Overlay() { return _overlaySettings; }
    [[nodiscard]] FiltersSettings& Filters() { return _filtersSettings; }
    [[nodiscard]] AnalyticsLogView& PanelLogView() { return *_debugPanelAnalyticsLogView; }
    [[nodiscard]] AnalyticsLogView& OverlayLogView() { return *_commonAnalyticsLogView; }

    void DrawOverlay(platform::IImmediateGui& gui) override;

protected:
    void InitInner() override;

private:
    void OnRawLog(const std::string& line);
    [[nodiscard]] bool Matches(const std::string& line) const;
    // Rebuilds the shown text from every line (a filter changed).
    void Refresh();
    void Publish();
    [[nodiscard]] std::string LocalTime() const;

    IDebugService* _debugService = nullptr;
    const platform::IWallClock* wallClock_ = nullptr;
    OverlaySettings _overlaySettings;
    FiltersSettings _filtersSettings;
    std::shared_ptr<AnalyticsLogView> _commonAnalyticsLogView = std::make_shared<AnalyticsLogView>();
    std::shared_ptr<AnalyticsLogView> _debugPanelAnalyticsLogView;
    std::deque<std::string> lines_;
    // The shown lines, newest first, and how many there are.
    std::string shown_;
    std::size_t shownCount_ = 0;
    platform::Subscription rawLog_;
};

}  // namespace framework
