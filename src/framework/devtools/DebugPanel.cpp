/*
 * Runs the developer panel: injection makes the modules, Initialize restores the stored switch and
 * hands the modules to the list, and from then on Update ticks them while a GUI subscription draws
 * them. Two flags share the work: one says whether the panel exists for the user at all, the other
 * whether it is open or reduced to its button and the action strip. Opening blocks input in the
 * panel's own name, and closing, disabling or destroying it lifts that block. Inject must run
 * before Initialize, which reads the stored switch without a test.
 */
#include "framework/devtools/DebugPanel.h"

#include <algorithm>

#include "framework/devtools/DebugFactory.h"
#include "framework/ui/InputBlockManager.h"
#include "platform/BuildInfo.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/ImmediateGui.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"

namespace framework {

void DebugPanel::Inject(platform::Container& container) {
    buildInfo_ = container.TryResolve<platform::BuildInfo>();
    inputBlock_ = container.TryResolve<InputBlockManager>();
    _modulesListScrollableObject.SetFactory(container.TryResolve<DebugFactory>());
    _gameActions.Inject(container);
    // With no build information bound, this counts as a build that is not a debug one.
    const bool debugBuild = buildInfo_ && buildInfo_->isDebugBuild;
    _enabledSavedValue.emplace(container.Resolve<platform::IPreferenceStore>(), std::string(EnabledPrefsName), debugBuild);
    // Emptied so that a repeated injection does not double the modules. Empty makers and null
    // results are dropped, which lets Update and DrawGui call each module without a test.
    _modules.clear();
    for (const auto& make : moduleMakers_)
        if (auto module = make ? make(container) : nullptr) _modules.push_back(std::move(module));
    gui_ = container.TryResolve<platform::IImmediateGui>();
    if (gui_)
        guiPass_ = gui_->OnOverlayGui.Subscribe([this] {
            // The event belongs to the GUI, not to this object, so the callback itself checks that
            // the panel is alive and active.
            if (!IsDestroyed() && GetGameObject().ActiveInHierarchy()) DrawGui(*gui_);
        });
}

void DebugPanel::Initialize() {
    SetEnabled(_enabledSavedValue->Value());
    _modulesListScrollableObject.Init(_modules);
    SetState(false);
}

void DebugPanel::SetEnabled(bool on) {
    enabled_ = on;
    GetGameObject().SetActive(on);
    if (_enabledSavedValue) _enabledSavedValue->Value(on);
}

void DebugPanel::SetState(bool open) {
    if (!enabled_) return;
    if (inputBlock_) inputBlock_->SetInputState(this, !open);
    panelRootActive_ = open;
    if (!open) _moduleView.Hide();
}

void DebugPanel::LiftInputBlock() {
    // Touches only a block held in this panel's name.
    if (inputBlock_ && inputBlock_->IsBlockedBy(this)) inputBlock_->SetInputState(this, true);
}

// A panel switched off while open must not leave the app without input.
void DebugPanel::OnDisable() {
    // Does the closing steps itself because SetState returns early once SetEnabled has cleared the
    // flag.
    LiftInputBlock();
    panelRootActive_ = false;
    _moduleView.Hide();
}

void DebugPanel::OnDestroy() {
    LiftInputBlock();
    guiPass_.Reset();
}

void DebugPanel::Update() {
    const double delta = GetWorld().GetTime().UnscaledDeltaTime();
    for (const auto& module : _modules) module->Update(delta);
}

void DebugPanel::DrawGui(platform::IImmediateGui& gui) {
    const platform::Vec2 screen = gui.ScreenSize();
    const float s = std::max(0.3f, screen.y / 1080.0f);
    const int font = std::max(8, static_cast<int>(30 * s));
    // Drawn before the early return below, so overlays such as the frame meter also show while the
    // panel is closed.
    for (const auto& module : _modules) module->DrawOverlay(gui);
    const float bottom = screen.y - 12 * s - 76 * s;
    if (!panelRootActive_) {
        if (gui.Button({12 * s, bottom, 170 * s, 76 * s}, "Debug", {font})) SetState(true);
        _gameActions.Draw(gui, {194 * s, bottom, screen.x - 206 * s, 76 * s}, s);
        return;
    }
    gui.Box({0, 0, screen.x, screen.y}, "", {font, platform::GuiAlignment::UpperCenter, platform::Color::White(), platform::Color{0.05f, 0.06f, 0.08f, 0.9f}});
    gui.Label({16 * s, 12 * s, 400 * s, 64 * s}, "Debug panel", {std::max(8, static_cast<int>(36 * s)), platform::GuiAlignment::MiddleLeft});
    if (gui.Button({screen.x - 212 * s, 12 * s, 200 * s, 64 * s}, "Close", {font})) {
        SetState(false);
        return;
    }
    const float top = 92 * s;
    // At 1920x1080 the list gets 420 pixels, as 30% would be 576; on an upright 1080x1920 screen
    // the 30% limit wins with 324.
    const float listWidth = std::min(420 * s, screen.x * 0.3f);
    const float height = bottom - top - 12 * s;
    _modulesListScrollableObject.Draw(gui, {12 * s, top, listWidth, height}, s);
    _moduleView.Draw(gui, {listWidth + 36 * s, top - 72 * s, screen.x - listWidth - 48 * s, height + 72 * s}, s);
    _gameActions.Draw(gui, {12 * s, bottom, screen.x - 24 * s, 76 * s}, s);
}

}  // namespace framework
