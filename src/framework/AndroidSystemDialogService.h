#pragma once
// The phone's native alert, served on the desktop by an in-app modal overlay: one alert at a time (later ones
// wait their turn), interface input blocked while one is up, and every button or dismiss action run on the main
// loop on a later frame, never inside the call that answered it.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ISystemDialogService.h"
#include "platform/Event.h"
#include "platform/LifecycleHooks.h"

namespace platform {
class Container;
class Input;
class World;
}  // namespace platform

namespace framework {

class InputBlockManager;
class SystemDialogOverlay;

class AndroidSystemDialogService final : public ISystemDialogService, public platform::ITickable {
public:
    AndroidSystemDialogService();
    ~AndroidSystemDialogService() override;
    void Inject(platform::Container& container);

    // Always shown (or queued behind the one on screen).
    bool Show(const MobileSystemDialog& dialog) override;

    // What the overlay shows now, if anything.
    [[nodiscard]] const MobileSystemDialog* Current() const { return shown_.empty() ? nullptr : &shown_.front(); }
    [[nodiscard]] bool IsShowing() const { return !shown_.empty(); }
    // A tap on the button at `index` (display order); false when there is no such button.
    bool Answer(std::size_t index);
    // A tap outside the alert, or the back key.
    bool Dismiss();

    // Raised when the alert shown changes (a new one, or none), for the overlay's drawing.
    platform::Event<> OnChanged;

    // Back key or a tap outside the card while an alert is up dismisses it; a tap on a button answers it.
    void Tick() override;

private:
    void Close(std::function<void()> action);
    void UpdateBlock();

    platform::World* world_ = nullptr;
    platform::Input* input_ = nullptr;
    InputBlockManager* inputBlock_ = nullptr;
    std::deque<MobileSystemDialog> shown_;
    std::vector<std::function<void()>> pending_;
    platform::Subscription runPending_;
    std::unique_ptr<SystemDialogOverlay> overlay_;
    bool blocking_ = false;
    // A tap answers the alert only when it began while the alert was up (not the tap that opened it).
    bool pressBegan_ = false;
};

}  // namespace framework
