/*
 * Polls the connection flag in a loop and copies it onto a collider and a pair of icons. Start
 * makes the first check and each check schedules the next; OnEnable picks the loop up again after
 * the object was switched off. The setters only store their values: collider and icons are read at
 * each check, but the pulse is built once, in Start, so its settings and the active icon must be
 * there before then.
 */
#include "framework/ui/EthernetDependButton.h"

#include "framework/IInternetConnection.h"
#include "platform/Collider.h"
#include "platform/Container.h"
#include "platform/Easing.h"
#include "platform/GameObject.h"
#include "platform/TweenEngine.h"
#include "platform/TweenShortcuts.h"

namespace framework {

namespace {
constexpr const char* kCheckStep = "EthernetCheck";
}

void EthernetDependButton::Inject(platform::Container& container) {
    _internetConnection = &container.Resolve<IInternetConnection>();
    _tweens = container.TryResolve<platform::TweenEngine>();
}

void EthernetDependButton::SetControllCollider(bool on, platform::Collider* collider) {
    _controllCollider = on;
    _collider = collider ? platform::Component::MakeHandle(*collider) : platform::Handle<platform::Collider>();
}

void EthernetDependButton::SetControllSprites(bool on, platform::GameObject* activeIcon, platform::GameObject* unActiveIcon) {
    _controllSprites = on;
    _activeIcon = activeIcon ? activeIcon->GetHandle() : platform::Handle<platform::GameObject>();
    _unActiveIcon = unActiveIcon ? unActiveIcon->GetHandle() : platform::Handle<platform::GameObject>();
}

void EthernetDependButton::SetEthernetPulse(bool on, float scale, double seconds) {
    _ethernetPulse = on;
    _scale = scale;
    _time = seconds;
}

void EthernetDependButton::Start() {
    _started = true;
    if (_ethernetPulse && _tweens && _activeIcon) {
        _pulse = platform::Scale(*_tweens, *_activeIcon, _scale, _time)
                     .SetEase(platform::Ease::InOutCubic)
                     .SetLoops(platform::kEndlessLoops, platform::LoopType::Yoyo);
    }
    CheckLoop();
}

// Does nothing until Start has run, which makes the first check itself. The IsRunning test keeps a
// second loop from starting beside a live one.
void EthernetDependButton::OnEnable() {
    // Timed steps end when the object is switched off; a button shown again must not keep a stale icon.
    if (_started && !Steps().IsRunning(kCheckStep)) CheckLoop();
}

// The pulse loops without end, so it is stopped here with the button.
void EthernetDependButton::OnDestroy() { _pulse.Kill(); }

void EthernetDependButton::CheckLoop() {
    Check();
    Steps().After(kCheckPeriod, [this] { CheckLoop(); }, kCheckStep);
}

void EthernetDependButton::Check() {
    // A missing connection service counts as offline.
    _ethernetExist = _internetConnection && _internetConnection->IsInternetExists();
    if (_controllCollider) {
        if (auto* collider = _collider.Get()) collider->SetEnabled(_ethernetExist);
    }
    if (_controllSprites) {
        if (auto* icon = _activeIcon.Get()) icon->SetActive(_ethernetExist);
        if (auto* icon = _unActiveIcon.Get()) icon->SetActive(!_ethernetExist);
    }
}

}  // namespace framework
