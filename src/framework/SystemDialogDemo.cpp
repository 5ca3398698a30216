/*
 * Draws test buttons in the immediate-mode GUI pass and turns each press into a dialog or a
 * connection check, whose outcome is written to the engine log. Inject fills the service pointers
 * that the other methods read, so it has to run before OnEnable, which subscribes to the pass.
 * Apart from that, SetLayout stores scene objects with their places, and LateUpdate has LayOut
 * position them whenever the screen size differs from the last one used.
 */
#include "framework/SystemDialogDemo.h"

#include "framework/IInternetConnection.h"
#include "framework/AndroidSystemDialogService.h"
#include "framework/ISystemDialogService.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "platform/GameObject.h"
#include "platform/ImmediateGui.h"
#include "platform/SlicedSprite.h"
#include "platform/TextLabel.h"
#include "platform/World.h"

namespace framework {

void SystemDialogDemo::Inject(platform::Container& container) {
    // Services taken with Resolve are used without a check below; those taken with TryResolve may
    // be null and are tested before each use.
    _systemDialogService = &container.Resolve<ISystemDialogService>();
    _internetConnection = container.TryResolve<IInternetConnection>();
    _engineLog = &container.Resolve<platform::EngineLog>();
    _alerts = container.TryResolve<AndroidSystemDialogService>();
    _gui = container.TryResolve<platform::IImmediateGui>();
}

void SystemDialogDemo::OnEnable() {
    // The lambda captures this, so the subscription must not outlive the enabled state; OnDisable
    // resets it.
    if (_gui) _guiPass = _gui->OnGui.Subscribe([this] { OnGUI(*_gui); });
}

void SystemDialogDemo::OnDisable() { _guiPass.Reset(); }

void SystemDialogDemo::OnGUI(platform::IImmediateGui& gui) {
    if (_alerts && _alerts->IsShowing()) return;
    const platform::Vec2 screen = gui.ScreenSize();
    // A reference into the skin: the font size set here stays in the skin after this pass.
    auto& style = gui.Skin().button;
    style.fontSize = static_cast<int>(kButtonFontShare * screen.x);
    // On a 1000 by 500 screen the first answer button lands at (100, 25) and measures 350 by 75.
    auto rect = [screen](const ScreenPlace& p) { return platform::GuiRect{p.x * screen.x, p.y * screen.y, p.width * screen.x, p.height * screen.y}; };
    for (int i = 0; i < 3; ++i)
        if (gui.Button(rect(kAnswerButtons[i]), kAnswerLabels[i], style)) ShowDialog(i + 1);
    if (gui.Button(rect(kLostInternetButton), kLostInternetLabel, style)) ShowLostInternet();
}

void SystemDialogDemo::SetLayout(platform::Camera* camera, std::vector<std::pair<platform::GameObject*, ScreenPlace>> buttons) {
    camera_ = camera ? platform::Component::MakeHandle(*camera) : platform::Handle<platform::Camera>();
    buttons_.clear();
    // Null objects are skipped. The rest are kept as handles, so LayOut can pass over one that has
    // since been destroyed.
    for (auto& [object, place] : buttons)
        if (object) buttons_.emplace_back(object->GetHandle(), place);
    // Zero matches no real screen size, so the next LateUpdate lays out the new buttons even if
    // the screen has not changed.
    laidOutWidth_ = laidOutHeight_ = 0;
}

void SystemDialogDemo::LateUpdate() {
    const auto& screen = GetWorld().GetScreen();
    if (screen.Width() == laidOutWidth_ && screen.Height() == laidOutHeight_) return;
    // Stored even if LayOut finds no camera; the next attempt then waits for a new size or another
    // SetLayout.
    laidOutWidth_ = screen.Width();
    laidOutHeight_ = screen.Height();
    LayOut();
}

void SystemDialogDemo::LayOut() {
    const platform::Camera* camera = camera_.Get();
    if (!camera) return;
    const platform::Rect view = camera->ScreenExtents(GetWorld().GetScreen());
    constexpr float kPixelsPerUnit = platform::Camera::kPixelsPerUnit;
    for (auto& [handle, place] : buttons_) {
        platform::GameObject* button = handle.Get();
        if (!button) continue;
        const platform::Vec2 size{place.width * view.width, place.height * view.height};
        // Places count down from the top while world y grows upwards, hence the subtraction. In a
        // 16 by 9 view centred on 0, the place {0.1, 0.05, 0.35, 0.15} gives size 5.6 by 1.35,
        // left -6.4, top 4.05 and centre (-3.6, 3.375).
        const float left = view.x + place.x * view.width, top = view.y + view.height - place.y * view.height;
        const auto z = button->GetTransform().Position().z;
        button->GetTransform().SetPosition({left + size.x / 2, top - size.y / 2, z});
        // The picture is sized in pixels, but the hit box and the label's rectangle in world
        // units.
        if (auto* picture = button->GetComponent<platform::SlicedSprite>()) picture->SetDimensions({size.x * kPixelsPerUnit, size.y * kPixelsPerUnit});
        if (auto* hit = button->GetComponent<platform::Collider>()) hit->SetSize(size);
        if (auto* labelObject = button->Find("Label"))
            if (auto* label = labelObject->GetComponent<platform::TextLabel>()) {
                label->SetRectSize({size.x - 0.4f, size.y - 0.3f});  // inside the picture's rim
                // The screen's share, at most; a label too long for it shrinks to fit.
                label->SetFontSizeMax(kButtonFontShare * view.width * kPixelsPerUnit);
                label->SetFontSizeMin(12);
                label->SetAutoSize(true);
            }
    }
}

void SystemDialogDemo::ShowDialog(int answers) {
    std::vector<MobileSystemDialogButton> buttons;
    for (int i = 1; i <= answers; ++i) {
        auto label = "Answer " + std::to_string(i);
        // The label is captured by value because the click comes after this loop's variable is
        // gone.
        buttons.emplace_back(label, [this, label] { _engineLog->Info(label + " click"); });
    }
    _systemDialogService->Show(MobileSystemDialog("Dialog title", "Dialog body", std::move(buttons), [this] { _engineLog->Info("dissmis"); }));
}

void SystemDialogDemo::ShowLostInternet() {
    if (!_internetConnection) return;
    _internetConnection->CheckConnection([this] { _engineLog->Info("online: the transition runs"); },
                                         [this] { _engineLog->Info("offline: the transition is cancelled"); },
                                         LostInternetMessage::transition);
}

}  // namespace framework
