/*
 * Queues alerts and presents the front one through the overlay. Answer and Dismiss take the front
 * alert's action and pass it to Close, which pops the alert, queues the action and presents the
 * next alert or none. Queued actions run from the world's BeforeUpdate event, which Inject
 * subscribes to. Tick turns taps and the back key into the same two calls.
 */
#include "framework/AndroidSystemDialogService.h"

#include "framework/SystemDialogOverlay.h"
#include "framework/ui/InputBlockManager.h"
#include "platform/Container.h"
#include "platform/Input.h"
#include "platform/World.h"

namespace framework {

AndroidSystemDialogService::AndroidSystemDialogService() = default;
AndroidSystemDialogService::~AndroidSystemDialogService() = default;

void AndroidSystemDialogService::Inject(platform::Container& container) {
    overlay_ = std::make_unique<SystemDialogOverlay>(container.GetWorld());
    world_ = &container.GetWorld();
    input_ = container.TryResolve<platform::Input>();
    inputBlock_ = container.TryResolve<InputBlockManager>();
    // Answers run at the start of the next frame, on the main loop.
    runPending_ = world_->BeforeUpdate.Subscribe([this] {
        // Moved out first, because an action may answer another alert and so append to pending_
        // during the loop; that one waits for the next BeforeUpdate.
        auto actions = std::move(pending_);
        pending_.clear();
        for (auto& action : actions)
            if (action) action();
    });
}

bool AndroidSystemDialogService::Show(const MobileSystemDialog& dialog) {
    shown_.push_back(dialog);
    UpdateBlock();
    if (shown_.size() == 1) {
        if (overlay_) overlay_->Present(Current());
        OnChanged.Raise();
    }
    return true;
}

bool AndroidSystemDialogService::Answer(std::size_t index) {
    if (shown_.empty() || index >= shown_.front().Buttons().size()) return false;
    // A copy, because Close pops the alert before the action runs.
    auto button = shown_.front().Buttons()[index];
    Close([button] { button.Action(); });
    return true;
}

bool AndroidSystemDialogService::Dismiss() {
    if (shown_.empty()) return false;
    auto onDismiss = shown_.front().OnDissmiss();
    Close([onDismiss] {
        if (onDismiss) onDismiss();
    });
    return true;
}

void AndroidSystemDialogService::Close(std::function<void()> action) {
    shown_.pop_front();
    pending_.push_back(std::move(action));
    UpdateBlock();
    if (overlay_) overlay_->Present(Current());
    OnChanged.Raise();
}

void AndroidSystemDialogService::UpdateBlock() {
    const bool block = !shown_.empty();
    // Input is switched only between no alert and some alert, so a second queued alert does not
    // block again.
    if (block == blocking_ || !inputBlock_) return;
    blocking_ = block;
    inputBlock_->SetInputState(this, !block);
}

void AndroidSystemDialogService::Tick() {
    if (!input_ || shown_.empty()) {
        pressBegan_ = false;
        return;
    }
    if (input_->PointerPressedThisFrame()) pressBegan_ = true;
    if (overlay_ && input_->PointerReleasedThisFrame() && pressBegan_) {
        pressBegan_ = false;
        // Zero or more is a button's index and -1 dismisses; any other negative value leaves the
        // alert up.
        const int hit = overlay_->HitTest(input_->PointerPosition());
        if (hit >= 0) {
            Answer(static_cast<std::size_t>(hit));
        } else if (hit == -1) {
            Dismiss();
        }
        return;
    }
    if (!input_->BackKeyUp()) return;
    // The alert takes the back key; the scene's own back handling must not see it too.
    input_->ConsumeKeyUp(platform::Input::kBackKey);
    Dismiss();
}

}  // namespace framework
