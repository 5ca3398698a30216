#pragma once
// The debug builds' developer overlay, drawn in the immediate-mode GUI pass over every scene: a slide-out
// side panel whose four buttons open one of four upper pages (settings, log console, scene jumps, popup
// previews), the last log line, the frame rate, the session times and two mock-ups for layout checks (a
// notched phone's corners, notch and home bar; a banner placeholder). In release builds it draws nothing
// and listens to nothing.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/ImmediateGui.h"
#include "platform/Tween.h"

namespace platform {
class BuildInfo;
class IPreferenceStore;
class ResourceStore;
class Texture;
class TweenEngine;
struct AppPaths;
}  // namespace platform

namespace framework {

class AppTimeCounterService;
class IDebugService;
class ILocalizationController;
class ISystemDialogService;
class LevelChanger;
class PopupManager;

class CheatPanel : public platform::Component {
public:
    static constexpr std::size_t kMaxLogLines = 20;
    static constexpr std::string_view IsNotFirstLaunchPrefs = "Cheat.IsNotFirstLauch";
    static constexpr std::string_view IsDrawBannerPrefs = "Cheat.IsDrawBanner";
    static constexpr std::string_view IsIPhoneXPrefs = "Cheat.IsiPhoneX";
    static constexpr std::string_view PanelAnchorPrefs = "Cheat.PanelAnchor";

    void Inject(platform::Container& container) override;

    // The pass's drawing; public so that a test can run it against a recording facade.
    void OnGUI(platform::IImmediateGui& gui);

    // The frame-size measures (H the screen's height in pixels).
    [[nodiscard]] int BtnHeigth() const { return btnHeight_; }
    [[nodiscard]] int FontSize() const { return fontSize_; }
    [[nodiscard]] int AngleSize() const { return angleSize_; }
    [[nodiscard]] int EarSizeY() const { return earSizeY_; }

    [[nodiscard]] const std::deque<std::string>& LogList() const { return _logList; }
    [[nodiscard]] const std::string& Log() const { return log_; }
    [[nodiscard]] int Fps() const { return _fps; }
    [[nodiscard]] float CheatPanelOrigin() const { return _cheatPanelOrigin; }
    [[nodiscard]] float UpperPanelOrigin() const { return _upperPanelOrigin; }
    [[nodiscard]] bool CheatPanelActive() const { return _cheatPanelActive; }
    [[nodiscard]] bool SettingsPanelActive() const { return _settingsPanelActive; }
    [[nodiscard]] bool ConsoleActive() const { return _consoleActive; }
    [[nodiscard]] bool ScenePanelActive() const { return _scenePanelActive; }
    [[nodiscard]] bool PopupPanelActive() const { return _popupPanelActive; }
    [[nodiscard]] bool IsDrawBanner() const { return _isDrawBanner; }
    [[nodiscard]] bool IsIphoneX() const { return _isIphoneX; }
    [[nodiscard]] int CurrentAnchor() const { return _currentAnchor; }

    // No caller in the app; kept for the overlay's own controls.
    void RefreshResolution() { SwitchCheatPanel(0); }
    void TurnAnchor();
    [[nodiscard]] platform::GuiRect CustomButtonPos() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Page { Settings, Console, Scenes, Popups };

    void AddLog(std::string line);
    void OnLog(const std::string& line);
    void SwitchCheatPanel(double delay);
    void SwitchUpperPanel(double delay, bool open);
    void OpenPage(Page page);
    void ClearPages();
    [[nodiscard]] bool& Flag(Page page);

    void DrawSidePanel(platform::IImmediateGui& gui);
    void DrawSettings(platform::IImmediateGui& gui);
    void DrawNames(platform::IImmediateGui& gui, const std::vector<std::string>& names, bool scenes);
    void DrawConsole(platform::IImmediateGui& gui);
    void DrawMockups(platform::IImmediateGui& gui);

    IDebugService* debugService_ = nullptr;
    ILocalizationController* localization_ = nullptr;
    ISystemDialogService* _systemDialogService = nullptr;
    LevelChanger* _levelChanger = nullptr;
    PopupManager* _popupManager = nullptr;
    AppTimeCounterService* _appTimeCounterService = nullptr;
    platform::IImmediateGui* gui_ = nullptr;
    platform::IPreferenceStore* preferences_ = nullptr;
    const platform::BuildInfo* buildInfo_ = nullptr;
    const platform::ResourceStore* resources_ = nullptr;
    const platform::AppPaths* paths_ = nullptr;
    platform::TweenEngine* tweens_ = nullptr;

    int _scrH = 0, _scrW = 0;
    int btnHeight_ = 0, fontSize_ = 0, angleSize_ = 0, earSizeY_ = 0;
    std::shared_ptr<platform::Texture> iphCorner_, iphSide_;

    // True exactly while the side panel is shown: it starts off-screen, so the first press slides it in.
    bool _cheatPanelActive = false;
    float _cheatPanelOrigin = 0;
    float _upperPanelOrigin = 0;
    bool _settingsPanelActive = false, _consoleActive = false, _scenePanelActive = false, _popupPanelActive = false;
    platform::Tween sideTween_, upperTween_;

    std::vector<std::string> _levels, _popups;
    std::deque<std::string> _logList;
    std::string log_;

    float deltaTime = 0;
    int _fps = 0;

    bool _isCheat = false;
    bool _isDrawBanner = false;
    bool _isIphoneX = false;
    int _currentAnchor = 0;

    platform::Subscription logEvent_, guiPass_;
};

}  // namespace framework
