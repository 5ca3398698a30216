/*
 * Draws a developer overlay in debug builds: a side panel that slides in from the left, one page
 * at a time that slides down from the top, and mock-ups of a phone's frame and a banner. OnEnable
 * decides whether the overlay runs, restores its settings and subscribes to the log and the GUI
 * pass. OnGUI then redraws everything from the flags and the two panel origins; button presses
 * change the flags and start tweens that move the origins. Inject must run first, as it supplies
 * the services and the screen size behind the layout.
 */
#include "framework/devtools/CheatPanel.h"

#include <cmath>

#include <fmt/format.h>

#include "framework/AppTimeCounterService.h"
#include "framework/IDebugService.h"
#include "framework/ILocalizationController.h"
#include "framework/ISystemDialogService.h"
#include "framework/LevelChanger.h"
#include "framework/LevelId.h"
#include "framework/devtools/BuildVersion.h"
#include "framework/ui/PopupId.h"
#include "framework/ui/PopupManager.h"
#include "platform/AppPaths.h"
#include "platform/BuildInfo.h"
#include "platform/Container.h"
#include "platform/EnumNames.h"
#include "platform/PreferenceStore.h"
#include "platform/ResourceStore.h"
#include "platform/Screen.h"
#include "platform/Texture.h"
#include "platform/TweenEngine.h"
#include "platform/World.h"

namespace framework {
namespace {

using platform::GuiRect;

// Narrows to float in one place, so callers can mix whole and fractional layout values.
GuiRect R(double x, double y, double w, double h) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
}

template <class E>
std::vector<std::string> MemberNames() {
    std::vector<std::string> names;
    // Keeps the order of the enum's members; DrawNames relies on it to turn a button's index back
    // into a value.
    for (const auto& member : platform::EnumTraits<E>::members) names.emplace_back(member.name);
    return names;
}

std::shared_ptr<platform::Texture> LoadPicture(const platform::ResourceStore* resources, std::string_view path) {
    if (!resources) return nullptr;
    auto file = resources->FilePath(path);
    return file ? platform::Texture::Load(*file) : nullptr;
}

// Whole minutes "." whole seconds of the minute.
std::string MinutesAndSeconds(float seconds) {
    // The cast cuts the fraction: 125.9 becomes 125 and is printed as "2.5", two minutes and five
    // seconds.
    const long long whole = static_cast<long long>(seconds);
    return fmt::format("{}.{}", whole / 60, whole % 60);
}

}  // namespace

void CheatPanel::Inject(platform::Container& container) {
    debugService_ = container.TryResolve<IDebugService>();
    localization_ = container.TryResolve<ILocalizationController>();
    _systemDialogService = container.TryResolve<ISystemDialogService>();
    _levelChanger = container.TryResolve<LevelChanger>();
    _popupManager = container.TryResolve<PopupManager>();
    _appTimeCounterService = container.TryResolve<AppTimeCounterService>();
    gui_ = container.TryResolve<platform::IImmediateGui>();
    preferences_ = container.TryResolve<platform::IPreferenceStore>();
    buildInfo_ = container.TryResolve<platform::BuildInfo>();
    resources_ = container.TryResolve<platform::ResourceStore>();
    paths_ = container.TryResolve<platform::AppPaths>();
    tweens_ = container.TryResolve<platform::TweenEngine>();
    const auto& screen = container.GetWorld().GetScreen();
    // The size is read once here, and the layout keeps using it even if the screen changes later.
    _scrH = screen.Height();
    _scrW = screen.Width();
    // Both panels start out of view, moved off by their own width or height: at a screen height of
    // 1080 the side panel sits at -270 and the upper one at -540.
    _cheatPanelOrigin = static_cast<float>(-_scrH / 4);
    _upperPanelOrigin = static_cast<float>(-_scrH / 2);
}

void CheatPanel::OnEnable() {
    // No build info counts as a release build. The return below then skips the subscriptions, and
    // Update, OnLog and OnGUI check the same flag.
    _isCheat = buildInfo_ && buildInfo_->isDebugBuild;
    if (!_isCheat) return;
    const std::string appName = localization_ ? localization_->GetText("Common.AppName") : std::string();
    const std::string buildNumber = resources_ ? BuildVersionHolder::GetVersion(*resources_) : std::string();
    AddLog("QUELLOR Corporation");
    AddLog(appName + " " + fmt::format("v {}({})", buildInfo_->version, buildNumber));
    AddLog("");
    if (debugService_) logEvent_ = debugService_->OnLog().Subscribe([this](const std::string& line) { OnLog(line); });
    if (gui_) guiPass_ = gui_->OnOverlayGui.Subscribe([this] { OnGUI(*gui_); });

    _levels = MemberNames<LevelId>();
    _popups = MemberNames<PopupId>();
    const int h = _scrH;
    // Sizes scale with the height: 1080 gives buttons of 127, a font of 42, corners of 118 and a
    // side piece of 626, each cut to a whole number.
    btnHeight_ = static_cast<int>(h * 1.3 / 11);
    fontSize_ = static_cast<int>(h * 0.039);
    angleSize_ = h * 11 / 100;
    earSizeY_ = h * 58 / 100;
    iphCorner_ = LoadPicture(resources_, "iph1");
    iphSide_ = LoadPicture(resources_, "iph5");

    if (!preferences_) return;
    // The marker is 1 once an earlier run has been here, so the stored settings can be read. On a
    // first launch the marker is written, and a portrait screen starts with anchor 1.
    if (preferences_->GetInt(IsNotFirstLaunchPrefs, 0) == 1) {
        _isDrawBanner = preferences_->GetInt(IsDrawBannerPrefs, 0) == 1;
        _isIphoneX = preferences_->GetInt(IsIPhoneXPrefs, 0) == 1;
        _currentAnchor = preferences_->GetInt(PanelAnchorPrefs, 0);
    } else {
        preferences_->SetInt(IsNotFirstLaunchPrefs, 1);
        if (_scrH > _scrW) {
            _currentAnchor = 1;
            preferences_->SetInt(PanelAnchorPrefs, _currentAnchor);
        }
        _isDrawBanner = false;
        _isIphoneX = false;
    }
}

void CheatPanel::OnDisable() {
    // The handlers and tweens capture this object, so they are dropped when it is disabled.
    logEvent_.Reset();
    guiPass_.Reset();
    sideTween_.Kill();
    upperTween_.Kill();
}

void CheatPanel::Update() {
    if (!_isCheat) return;
    const double frame = GetWorld().GetTime().DeltaTime();
    // A frame of no time (a paused game) says nothing about the rate, and would make it infinite.
    if (!(frame > 0)) return;
    // Moves a tenth of the way towards the new frame time, so one slow frame barely shows: from
    // 0.020 s, a frame of 0.030 s gives 0.021 s, shown as 48 fps.
    deltaTime += (static_cast<float>(frame) - deltaTime) * 0.1f;
    _fps = static_cast<int>(std::ceil(1.0f / deltaTime));
}

void CheatPanel::AddLog(std::string line) {
    _logList.push_back(std::move(line));
    while (_logList.size() > kMaxLogLines) _logList.pop_front();
    // Rebuilds the joined text that the console page draws, so changes to the list show up there
    // only through this method.
    log_.clear();
    for (std::size_t i = 0; i < _logList.size(); ++i) {
        if (i > 0) log_ += '\n';
        log_ += _logList[i];
    }
}

void CheatPanel::OnLog(const std::string& line) {
    // Lines with this mark stay out of the overlay's log.
    if (!_isCheat || line.find("DEBUG_ADS") != std::string::npos) return;
    AddLog(line);
}

void CheatPanel::TurnAnchor() {
    // Steps through 0, 1, 2, 3 and back to 0; a stored value above 3 also returns to 0.
    _currentAnchor = _currentAnchor >= 3 ? 0 : _currentAnchor + 1;
    if (preferences_) preferences_->SetInt(PanelAnchorPrefs, _currentAnchor);
}

GuiRect CheatPanel::CustomButtonPos() const { return R(_scrW - btnHeight_, _scrH - btnHeight_, btnHeight_, btnHeight_); }

void CheatPanel::SwitchCheatPanel(double delay) {
    if (!tweens_) return;
    sideTween_.Kill();
    // An open panel heads for its hidden place, a closed one for 0. The flag flips when the slide
    // completes, so a press in mid-slide heads for the same end again.
    const float target = _cheatPanelActive ? static_cast<float>(-_scrH / 4) : 0.0f;
    sideTween_ = tweens_->To([this] { return _cheatPanelOrigin; }, [this](float v) { _cheatPanelOrigin = v; }, target, delay)
                     .SetLiveness(weak_from_this())
                     .OnComplete([this] { _cheatPanelActive = !_cheatPanelActive; });
}

void CheatPanel::SwitchUpperPanel(double delay, bool open) {
    if (!tweens_) return;
    upperTween_.Kill();
    auto getter = [this] { return _upperPanelOrigin; };
    auto setter = [this](float v) { _upperPanelOrigin = v; };
    if (open) {
        // Starts again from above the screen, so switching pages replays the slide even if another
        // page was already down.
        _upperPanelOrigin = static_cast<float>(-_scrH / 2);
        upperTween_ = tweens_->To(getter, setter, 0.0f, delay).SetLiveness(weak_from_this());
    } else {
        // The page flags are cleared once the slide is over; clearing them sooner would make the
        // page vanish instead of sliding away.
        upperTween_ = tweens_->To(getter, setter, static_cast<float>(-_scrH / 2), delay).SetLiveness(weak_from_this()).OnComplete([this] { ClearPages(); });
    }
}

bool& CheatPanel::Flag(Page page) {
    switch (page) {
        case Page::Settings: return _settingsPanelActive;
        case Page::Console: return _consoleActive;
        case Page::Scenes: return _scenePanelActive;
        // Popups leaves the switch for the return below, which gives every path a flag to refer
        // to.
        case Page::Popups: break;
    }
    return _popupPanelActive;
}

void CheatPanel::ClearPages() { _settingsPanelActive = _consoleActive = _scenePanelActive = _popupPanelActive = false; }

// Opening a page closes the others and slides it in; asking for the page that is already open
// slides it out.
void CheatPanel::OpenPage(Page page) {
    if (!Flag(page)) {
        ClearPages();
        SwitchUpperPanel(0.5, true);
    } else {
        SwitchUpperPanel(0.5, false);
    }
    // Must follow ClearPages, which would wipe it. When closing, the flag is already set and stays
    // so until the slide ends.
    Flag(page) = true;
}

void CheatPanel::OnGUI(platform::IImmediateGui& gui) {
    if (!_isCheat) return;
    auto& skin = gui.Skin();
    // The drawing methods below change this skin, so its values are set afresh in each pass.
    skin.box.fontSize = 10;
    skin.box.alignment = platform::GuiAlignment::LowerLeft;
    skin.button.fontSize = fontSize_;
    skin.label.fontSize = static_cast<int>(fontSize_ * 0.75);
    skin.label.alignment = platform::GuiAlignment::UpperLeft;
    const int h = _scrH, w = _scrW;

    DrawSidePanel(gui);
    if (_settingsPanelActive) DrawSettings(gui);
    if (_scenePanelActive) DrawNames(gui, _levels, true);
    if (_popupPanelActive) DrawNames(gui, _popups, false);
    if (_consoleActive) DrawConsole(gui);

    // Settings is not counted, so the last log line stays on screen beside it and the session
    // times stay hidden.
    const bool pageShown = _consoleActive || _scenePanelActive || _popupPanelActive;
    if (!pageShown) gui.Box(R(0, -5, w, h / 5), _logList.empty() ? std::string() : _logList.back(), skin.label);
    gui.Box(R(w - w / 15, 0, w / 8, h / 24), fmt::format("<color=#{}>{} fps</color>", pageShown ? "FFFFFF" : "000000", _fps), skin.label);
    if (pageShown && _appTimeCounterService) {
        gui.Box(R(w - w / 7, h / 12, w / 4, h / 24), "  Total:" + MinutesAndSeconds(_appTimeCounterService->TotalSessionTimer()), skin.box);
        gui.Box(R(w - w / 7, 3 * h / 24, w / 4, h / 24), "Session:" + MinutesAndSeconds(_appTimeCounterService->CurrentSessionTimer()), skin.box);
    }
    DrawMockups(gui);
}

void CheatPanel::DrawSidePanel(platform::IImmediateGui& gui) {
    auto& skin = gui.Skin();
    const int h = _scrH, b = btnHeight_;
    const double p = _cheatPanelOrigin;
    gui.Box(R(p, h / 6, h / 4, 2 * h / 3), "", skin.box);
    skin.box.fontSize = fontSize_;
    gui.Box(R(p + h / 24, h / 6, h / 4, b / 2), "Cheat panel", skin.label);
    // The handle sits at the panel's right edge. With a height of 1080 and the panel closed at
    // -270, the handle is at 0, so it can still be pressed.
    if (gui.Button(R(p + h / 4, h / 2 - h / 10, h / 12, h / 5), _cheatPanelActive ? "<" : ">", skin.button)) SwitchCheatPanel(0.5);
    const char* labels[] = {"Settings", "Console", "Change\nlevel", "Open\npopup"};
    const Page pages[] = {Page::Settings, Page::Console, Page::Scenes, Page::Popups};
    for (int k = 0; k < 4; ++k) {
        // Rows are one button height apart: at a height of 1080 they start at 243, 370, 497 and
        // 624, each 112 high with a gap of 15.
        if (!gui.Button(R(p + b / 8, h / 6 + b / 2 + k * b, h / 4 - b / 4, b - b / 8), labels[k], skin.button)) continue;
        // Settings also slides the side panel away; the other pages leave it where it is.
        if (pages[k] == Page::Settings) SwitchCheatPanel(0.2);
        OpenPage(pages[k]);
    }
}

void CheatPanel::DrawSettings(platform::IImmediateGui& gui) {
    auto& skin = gui.Skin();
    const int h = _scrH, w = _scrW, b = btnHeight_;
    const double u = _upperPanelOrigin;
    gui.Box(R(0, u, w, h / 2), " ", skin.box);
    const std::string storeName = paths_ ? paths_->PreferencesFile().filename().string() : std::string("preferences");
    // The button comes first in the condition so that it is drawn even without a store. Deleting
    // everything also removes the first-launch marker, so the next OnEnable starts from the
    // defaults.
    if (gui.Button(R(w / 5, u + 0 * h / 8, w / 5, h / 8), "Kill\n" + storeName, skin.button) && preferences_) preferences_->DeleteAll();
    if (gui.Button(R(w / 5, u + 2 * h / 8, w / 5, h / 8), _isDrawBanner ? "HideBanner" : "ShowBanner", skin.button)) {
        _isDrawBanner = !_isDrawBanner;
        // Stored as 1 or 0, the form OnEnable compares against.
        if (preferences_) preferences_->SetInt(IsDrawBannerPrefs, _isDrawBanner ? 1 : 0);
    }
    if (gui.Button(R(w / 5, u + 3 * h / 8, w / 5, h / 8), _isIphoneX ? "iPhoneX = ON" : "iPhoneX = OFF", skin.button)) {
        _isIphoneX = !_isIphoneX;
        if (preferences_) preferences_->SetInt(IsIPhoneXPrefs, _isIphoneX ? 1 : 0);
    }
    if (gui.Button(R(w / 2 - b, u, 2 * b, b), "Close", skin.button)) SwitchUpperPanel(0.5, false);
}

// Lays the names out as buttons, four to a column, filling each column downwards. Index 6 lands in
// the second column, third row. The list must match the enum, since the index picks the member to
// load or show.
void CheatPanel::DrawNames(platform::IImmediateGui& gui, const std::vector<std::string>& names, bool scenes) {
    auto& skin = gui.Skin();
    const double u = _upperPanelOrigin;
    gui.Box(R(0, u, _scrW, _scrH / 2), " ", skin.box);
    // The live screen's size, unlike the rest of the overlay.
    const int w = static_cast<int>(gui.ScreenSize().x), h = static_cast<int>(gui.ScreenSize().y);
    for (int j = 0; j < static_cast<int>(names.size()); ++j) {
        if (!gui.Button(R(w * (j / 4) / 5, u + (j % 4) * h / 8, w / 5, h / 8), names[static_cast<std::size_t>(j)], skin.button)) continue;
        if (scenes) {
            if (_levelChanger) _levelChanger->StartLoadLevel(static_cast<LevelId>(platform::EnumTraits<LevelId>::members[j].value), true);
            // Once the new scene stands: a short wait, the end of a frame and one more step.
            Steps().After(0.1, [this] { Steps().EndOfFrame([this] { Steps().NextFrame([this] { SwitchUpperPanel(1.0, false); }); }); });
        } else {
            if (_popupManager) _popupManager->ShowPopup(platform::EnumTraits<PopupId>::members[j].value);
            // A popup needs no wait for a new scene, so the page starts to close at once.
            SwitchUpperPanel(0.1, false);
        }
    }
}

void CheatPanel::DrawConsole(platform::IImmediateGui& gui) {
    auto& skin = gui.Skin();
    const int h = _scrH, w = _scrW, b = btnHeight_;
    const double u = _upperPanelOrigin;
    skin.box.fontSize = static_cast<int>(fontSize_ * 0.8);
    skin.box.alignment = platform::GuiAlignment::LowerLeft;
    // Text is aligned to the lower left, which keeps the newest line at the bottom. The height u +
    // h / 2 grows from 0 to half the screen as the page slides in.
    gui.Box(R(0, u, w, u + h / 2), log_, skin.box);
    if (gui.Button(R(w / 2 - b, u, 2 * b, b), "Clear", skin.button)) {
        _logList.clear();
        // Adding an empty line also rebuilds the joined text; clearing the list alone would leave
        // the old text on screen. It also keeps the list from being empty.
        AddLog("");
    }
}

void CheatPanel::DrawMockups(platform::IImmediateGui& gui) {
    auto& skin = gui.Skin();
    const int h = _scrH, w = _scrW, a = angleSize_, e = earSizeY_;
    if (_isIphoneX) {
        gui.DrawTexture(R(0, 0, a, a), iphCorner_);
        // A negative width or height runs the rectangle back from the far edge, so one corner
        // picture serves all four corners.
        gui.DrawTexture(R(w, 0, -a, a), iphCorner_);
        gui.DrawTexture(R(0, h, a, -a), iphCorner_);
        gui.DrawTexture(R(w, h, -a, -a), iphCorner_);
        // Centred on the left edge: with a height of 1080 and a piece of 626 it starts at 227.
        gui.DrawTexture(R(0, (h - e) / 2, a, e), iphSide_);
        for (int i = 0; i < 5; ++i) gui.Box(R(w / 2 - w / 8, h + (h / 100) * -3.3777, w / 4, (h / 100.0) * 1.1), "", skin.box);
    }
    if (_isDrawBanner) {
        // The banner's top stays 17.4 hundredths of the height above the bottom, and the phone
        // mock-up shortens it from below. At a height of 1080 it runs from about 892 to 1027,
        // clear of the bar that starts near 1046; without the mock-up it reaches 1066.
        const double bannerShare = _isIphoneX ? 13.5 : 17.4;
        gui.Box(R(w / 4, h + (h / -100.0) * 17.4, w / 2, bannerShare * (h / 100)), "", skin.box);
    }
}

}  // namespace framework
