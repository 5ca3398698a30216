/*
 * Runs popups through one transition at a time: a show, hide or close sets the phase and takes a
 * new serial number, and an animation's callback counts only while that number is current. Showing
 * over a visible popup hides that one first and then presents the new one; closing destroys the
 * popup and uncovers the one below. Show and close calls hold an Operation, whose outermost end
 * replays queued requests and makes sure the top popup is shown. The stack holds handles that can
 * go dead, so it is pruned before positions in it are used.
 */
#include "framework/ui/PopupManager.h"

#include <algorithm>

#include "framework/LevelChanger.h"
#include "framework/SoundManager.h"
#include "framework/ui/PopupCamera.h"
#include "framework/ui/PopupFactory.h"
#include "framework/ui/PopupScreenWindow.h"
#include "platform/Container.h"
#include "platform/GameObject.h"

namespace framework {

// Counts how deep the manager is inside its own work. When a close callback calls ShowPopup, the
// depth goes 1, 2, 1, 0, and only the step to 0 drains the queue, so queued requests do not start
// in the middle of the outer work.
class PopupManager::Operation {
public:
    explicit Operation(PopupManager& manager) : manager_(&manager) { ++manager_->depth_; }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    ~Operation() {
        if (--manager_->depth_ == 0) manager_->DrainQueue();
    }

private:
    PopupManager* manager_;
};

void PopupManager::Inject(platform::Container& container) {
    _levelCanger = &container.Resolve<LevelChanger>();
    _soundManager = container.TryResolve<SoundManager>();
}

void PopupManager::SetPopupCamera(PopupCamera* camera) {
    _popupCamera = camera ? platform::Component::MakeHandle(*camera) : platform::Handle<PopupCamera>();
}

PopupCamera* PopupManager::GetPopupCamera() const { return _popupCamera.Get(); }

platform::Handle<PopupManager> PopupManager::Self() { return platform::Component::MakeHandle(*this); }

void PopupManager::UnregisterFactory(PopupFactory* factory) {
    if (_popupFactory == factory) _popupFactory = nullptr;
}

void PopupManager::OnEnable() {
    // Inject has to run before the component is enabled: without the level changer there is no
    // subscription, and scene changes would leave the popups standing.
    if (_levelCanger) startLoad_ = _levelCanger->OnStartLoad.Subscribe([this](LevelId level) { StartLoad(level); });
    if (auto* camera = GetPopupCamera()) camera->SetCameraEnabled(false);
}

void PopupManager::OnDisable() { startLoad_.Reset(); }

bool PopupManager::IsAnyPopupsOpened() const {
    return std::any_of(_popupsStack.begin(), _popupsStack.end(), [](const auto& p) { return p.Alive(); });
}

PopupId PopupManager::LastPopupId() const {
    auto* top = Top();
    return top ? top->PopupData().PopupId : static_cast<PopupId>(0);
}

std::vector<AbstractPopupScreen*> PopupManager::Stack() const {
    std::vector<AbstractPopupScreen*> out;
    for (auto& p : _popupsStack)
        if (auto* popup = p.Get()) out.push_back(popup);
    return out;
}

AbstractPopupScreen* PopupManager::Top() const {
    for (auto it = _popupsStack.rbegin(); it != _popupsStack.rend(); ++it)
        if (auto* popup = it->Get()) return popup;
    return nullptr;
}

void PopupManager::Prune() {
    // A popup marked destroyed is dropped even if its handle still counts as alive.
    std::erase_if(_popupsStack, [](const auto& p) { return !p.Alive() || p->IsDestroyed(); });
}

// --- showing -------------------------------------------------------------------------------------------

void PopupManager::ShowPopup(PopupId popupId, Callback callback, PopupArgs args) {
    Operation operation(*this);
    if (!_popupFactory) {
        OnPopupShowFailed.Raise(popupId);
        return;
    }
    if (phase_ != Phase::Idle) {
        queue_.push_back(Request{false, popupId, std::move(callback), std::move(args)});
        return;
    }
    StartShow(popupId, std::move(callback), std::move(args));
}

void PopupManager::StartShow(PopupId popupId, Callback callback, PopupArgs args) {
    Prune();
    // Checked again because a queued request arrives here later than the check in ShowPopup, and
    // the factory may have unregistered in between.
    if (!_popupFactory) {
        OnPopupShowFailed.Raise(popupId);
        return;
    }
    // The new popup is made before anything else changes, so a bad id or template leaves the screen as it was.
    auto data = _popupFactory->GetPopupData(popupId);
    AbstractPopupScreen* popup = data ? _popupFactory->Create(*data, std::move(args)) : nullptr;
    if (!popup) {
        OnPopupShowFailed.Raise(popupId);
        return;
    }
    SetMusicVolume(kMusicVolumeWithPopups);
    auto* top = Top();
    if (top && top->IsShown()) {
        // The new popup is not on the stack yet, so this handle is how StartLoad finds and
        // destroys it if a scene change comes during the hide. If the popup is gone when the hide
        // ends, nothing is presented and the drain shows the covered popup again.
        waiting_ = platform::Component::MakeHandle(*popup);
        auto self = Self();
        HidePopup([self, data = *data, callback = std::move(callback)]() mutable {
            auto* manager = self.Get();
            if (!manager) return;
            auto waiting = std::exchange(manager->waiting_, {});
            if (auto* next = waiting.Get()) manager->Present(*next, data, std::move(callback));
        });
        return;
    }
    Present(*popup, *data, std::move(callback));
}

void PopupManager::Present(AbstractPopupScreen& popup, const PopupData& data, Callback callback) {
    _popupsStack.push_back(platform::Component::MakeHandle(popup));
    const float index = static_cast<float>(_popupsStack.size() - 1);
    // With the default offset of 80, the first popup stands at 80, the second at 75 and the third
    // at 70.
    popup.GetTransform().SetLocalPosition({0, 0, popupsOffset - kPopupDepthStep * index});
    auto* camera = GetPopupCamera();
    if (camera) camera->SetCameraEnabled(true);
    Begin(Phase::Showing, popup);
    // A popup of another type leaves the dimming as it is, so a window covered by it stays dimmed.
    if (camera && popup.Settings().PopupType() == PopupType::window) camera->ShowDummy();
    UpdateBlockCollider();
    popup.GetGameObject().SetActive(true);
    RunShow(popup, data, std::move(callback));
}

// Shows a covered popup again without a callback. The dimming is only ever removed here, not
// started: a window popup keeps what was left on from its first show.
void PopupManager::Uncover(AbstractPopupScreen& popup) {
    Begin(Phase::Showing, popup);
    popup.GetGameObject().SetActive(true);
    RunShow(popup, popup.PopupData(), {});
    if (auto* camera = GetPopupCamera(); camera && popup.Settings().PopupType() != PopupType::window) camera->HideDummy();
}

// Begin must have run first, since the serial taken here identifies this show. An animation may
// finish while Show or the OnPopupShow listeners are still running; its callback is then parked in
// earlyShown_ and run after the event, so listeners hear of the popup before its completion is
// handled.
void PopupManager::RunShow(AbstractPopupScreen& popup, const PopupData& data, Callback onShown) {
    const std::uint64_t serial = serial_;
    auto self = Self();
    presentingSerial_ = serial;
    earlyShown_.reset();
    popup.Show(data, [self, serial, onShown = std::move(onShown)]() mutable {
        auto* manager = self.Get();
        if (!manager || !manager->IsCurrent(serial)) return;
        Operation operation(*manager);
        if (manager->presentingSerial_ == serial) {
            manager->earlyShown_ = std::move(onShown);
            return;
        }
        if (onShown) onShown();
        // The callback may have closed this popup or opened another. The serial has then moved on,
        // and ending the transition here would cut the new one short.
        if (manager->IsCurrent(serial)) manager->EndTransition();
    });
    OnPopupShow.Raise(data.PopupId);
    // A listener may have started a nested show that put its own serial here, so only this show's
    // mark is cleared. 0 means none, as Begin raises the serial before a show reads it.
    if (presentingSerial_ == serial) presentingSerial_ = 0;
    if (earlyShown_ && IsCurrent(serial)) {
        Callback shown = std::move(*earlyShown_);
        earlyShown_.reset();
        if (shown) shown();
        if (IsCurrent(serial)) EndTransition();
    }
}

void PopupManager::HidePopup(Callback callback) {
    Operation operation(*this);
    Prune();
    auto* top = Top();
    if (!top || phase_ == Phase::Closing || phase_ == Phase::Hiding) return;
    Begin(Phase::Hiding, *top);
    const std::uint64_t serial = serial_;
    auto self = Self();
    auto handle = platform::Component::MakeHandle(*top);
    const PopupId id = top->PopupData().PopupId;
    top->Hide([self, serial, handle, id, callback = std::move(callback)]() mutable {
        auto* manager = self.Get();
        if (!manager || !manager->IsCurrent(serial)) return;
        Operation operation(*manager);
        if (auto* hidden = handle.Get()) hidden->GetGameObject().SetActive(false);
        manager->phase_ = Phase::Idle;
        manager->active_.Reset();
        // Raising the serial makes a repeated call of this hide callback do nothing.
        ++manager->serial_;
        // The callback usually presents the covering popup, so that popup's OnPopupShow goes out
        // before OnPopupHide for the covered one. Presenting also leaves the phase at Showing, and
        // the check below then keeps input blocked until that show ends.
        if (callback) callback();
        manager->OnPopupHide.Raise(id);
        if (manager->phase_ == Phase::Idle) manager->EndTransition();
    });
}

// --- closing -------------------------------------------------------------------------------------------

void PopupManager::ClosePopup(Callback callback) {
    Operation operation(*this);
    Prune();
    auto* top = Top();
    if (!top) return;
    // Already on its way out, or being covered: a second request (a double tap, two back presses) is void.
    if (phase_ == Phase::Closing || phase_ == Phase::Hiding) return;
    // A popup that asks before closing cannot be closed while it slides in; the request is dropped
    // here, whereas ClosePopupById queues it.
    if (phase_ == Phase::Showing && dynamic_cast<PopupScreenWindowWithCloseConfirmation*>(top)) return;
    Close(*top, std::move(callback));
}

bool PopupManager::ClosePopupById(PopupId popupId, Callback callback) {
    Operation operation(*this);
    Prune();
    std::optional<std::size_t> found;
    // Searches from the top down, so the newest popup of that id is found first.
    for (std::size_t i = _popupsStack.size(); i-- > 0;)
        if (auto* p = _popupsStack[i].Get(); p && p->PopupData().PopupId == popupId) {
            found = i;
            break;
        }
    if (!found) return false;
    auto* popup = _popupsStack[*found].Get();
    const bool isTop = *found + 1 == _popupsStack.size();
    if (!isTop) {
        RemoveHiddenAt(*found, std::move(callback));
        return true;
    }
    // The close under way satisfies the request, but the callback passed with this second one is
    // not run.
    if (active_.Get() == popup && phase_ == Phase::Closing) return true;
    const bool asks = dynamic_cast<PopupScreenWindowWithCloseConfirmation*>(popup) != nullptr;
    if (phase_ == Phase::Idle || (phase_ == Phase::Showing && active_.Get() == popup && !asks)) {
        Close(*popup, std::move(callback));
        return true;
    }
    // Reached, for example, when the popup is just being covered. By the time the queue runs it
    // lies under the new popup and is removed without animation. True therefore means found, not
    // yet closed.
    queue_.push_back(Request{true, popupId, std::move(callback), {}});
    return true;
}

// The phase stays Closing from here through any question to the end of the hide animation, all
// under one serial. A scene change or a removal of the popup raises the serial, and the pending
// answer or animation end is then ignored.
void PopupManager::Close(AbstractPopupScreen& popup, Callback callback) {
    Begin(Phase::Closing, popup);
    const std::uint64_t serial = serial_;
    auto self = Self();
    auto handle = platform::Component::MakeHandle(popup);
    const PopupId id = popup.PopupData().PopupId;
    auto finish = [self, serial, handle, id, callback = std::move(callback)]() mutable {
        auto* manager = self.Get();
        if (!manager || !manager->IsCurrent(serial)) return;
        Operation operation(*manager);
        manager->FinishClose(handle, id, std::move(callback));
    };
    if (auto* asking = dynamic_cast<PopupScreenWindowWithCloseConfirmation*>(&popup)) {
        // Shared by both answers, so only the first one counts, even if the dialog reports twice
        // or reports both.
        auto answered = std::make_shared<bool>(false);
        asking->AskToClosePopup(
            [self, serial, handle, answered, finish]() mutable {
                if (*answered) return;
                *answered = true;
                auto* manager = self.Get();
                if (!manager || !manager->IsCurrent(serial)) return;
                Operation operation(*manager);
                if (auto* p = handle.Get())
                    p->Hide(std::move(finish));
                else
                    finish();
            },
            [self, serial, answered] {
                if (*answered) return;
                *answered = true;
                auto* manager = self.Get();
                if (!manager || !manager->IsCurrent(serial)) return;
                Operation operation(*manager);
                // On refusal the popup stays open and the close callback is dropped.
                manager->EndTransition();
            });
        return;
    }
    popup.Hide(std::move(finish));
}

void PopupManager::FinishClose(const platform::Handle<AbstractPopupScreen>& popup, PopupId id, Callback callback) {
    // The stack is updated first, so the callback and the OnPopupClose listeners already see it
    // without this popup. If another popup is uncovered, its OnPopupShow is raised in here, ahead
    // of OnPopupClose.
    ComleteClosePopup(popup.Get());
    if (callback) callback();
    OnPopupClose.Raise(id);
    // An uncovered popup, or one opened by the callback, may be animating by now; input then stays
    // blocked until that transition ends.
    if (phase_ == Phase::Idle) SetInput(true);
}

void PopupManager::ComleteClosePopup(AbstractPopupScreen* popup) {
    // The popup that finished closing leaves, wherever it stands now.
    if (popup) {
        std::erase_if(_popupsStack, [popup](const auto& p) { return p.Get() == popup; });
        DestroyPopup(*popup);
    }
    // The closing has to be over before the popup below is uncovered, because Uncover begins a
    // transition of its own.
    phase_ = Phase::Idle;
    active_.Reset();
    ++serial_;
    Prune();
    if (auto* top = Top()) {
        if (!top->IsShown()) {
            // A waiting show goes straight over the uncovered popup, which stays hidden under it.
            const bool showWaits = !queue_.empty() && !queue_.front().close;
            if (!showWaits) {
                Uncover(*top);
            } else if (auto* camera = GetPopupCamera(); camera && top->Settings().PopupType() != PopupType::window) {
                camera->HideDummy();
            }
        }
    } else {
        CleanUpEmptyStack();
    }
    UpdateBlockCollider();
}

// Removes a covered popup without touching the phase, so an animation of the top popup carries on
// undisturbed. The id is read before the popup is destroyed because the event needs it afterwards.
void PopupManager::RemoveHiddenAt(std::size_t index, Callback callback) {
    auto* popup = _popupsStack[index].Get();
    const PopupId id = popup ? popup->PopupData().PopupId : PopupId{};
    _popupsStack.erase(_popupsStack.begin() + static_cast<std::ptrdiff_t>(index));
    if (popup) DestroyPopup(*popup);
    UpdateBlockCollider();
    if (callback) callback();
    OnPopupClose.Raise(id);
}

void PopupManager::DestroyPopup(AbstractPopupScreen& popup) {
    auto& object = popup.GetGameObject();
    object.SetActive(false);
    object.Destroy();
}

// --- transitions -----------------------------------------------------------------------------------------

void PopupManager::Begin(Phase phase, AbstractPopupScreen& popup) {
    phase_ = phase;
    active_ = platform::Component::MakeHandle(popup);
    ++serial_;
    SetInput(false);
}

// Does not start queued requests itself; callers run inside an Operation or the drain, which picks
// them up afterwards.
void PopupManager::EndTransition() {
    phase_ = Phase::Idle;
    active_.Reset();
    ++serial_;
    SetInput(true);
}

void PopupManager::DrainQueue() {
    if (draining_) return;
    draining_ = true;
    // Holding the depth above 0 keeps Operations inside the loop from draining again. The loop
    // stops as soon as a request starts an animation, and the rest wait for the drain after that
    // transition.
    ++depth_;
    while (phase_ == Phase::Idle && !queue_.empty()) {
        Request request = std::move(queue_.front());
        queue_.pop_front();
        if (request.close)
            ClosePopupById(request.id, std::move(request.callback));
        else
            StartShow(request.id, std::move(request.callback), std::move(request.args));
    }
    // Covers cases where the top popup was left hidden, such as a queued show that failed after a
    // close had skipped uncovering for its sake.
    if (phase_ == Phase::Idle) EnsureTopShown();
    --depth_;
    draining_ = false;
}

void PopupManager::EnsureTopShown() {
    Prune();
    auto* top = Top();
    if (top && !top->IsShown()) Uncover(*top);
}

void PopupManager::CleanUpEmptyStack() {
    if (auto* camera = GetPopupCamera()) {
        camera->HideDummy();
        camera->SetCameraEnabled(false);
    }
    // Back to full volume; StartShow lowers it again once a new popup has been made.
    SetMusicVolume(1.0f);
}

void PopupManager::UpdateBlockCollider() {
    if (auto* camera = GetPopupCamera()) camera->SetBlockColliderEnabled(IsAnyPopupsOpened());
}

void PopupManager::SetInput(bool enabled) {
    if (auto* camera = GetPopupCamera()) camera->SetInputEnabled(enabled);
}

void PopupManager::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    if (_soundManager) _soundManager->ChangeSoundVolume(SoundKeyType::tag, SoundManager::MusicTag, volume, kMusicFadeTime);
}

// --- scene change and surgery ------------------------------------------------------------------------------

void PopupManager::StartLoad(LevelId /*level*/) {
    // Raised first, so that animations and questions still running find their serial outdated and
    // do nothing when they report back.
    ++serial_;
    phase_ = Phase::Idle;
    active_.Reset();
    presentingSerial_ = 0;
    earlyShown_.reset();
    auto dropped = std::move(queue_);
    queue_.clear();
    if (auto* waiting = std::exchange(waiting_, {}).Get()) DestroyPopup(*waiting);
    // Stack and queue are moved out and the state is reset before any event is raised, so a
    // listener that opens a popup starts from an empty, idle manager and its popup is not swept
    // away by this cleanup.
    auto stack = std::move(_popupsStack);
    _popupsStack.clear();
    std::vector<PopupId> discarded;
    for (auto& p : stack)
        if (auto* popup = p.Get(); popup && !popup->IsDestroyed()) {
            discarded.push_back(popup->PopupData().PopupId);
            DestroyPopup(*popup);
        }
    CleanUpEmptyStack();
    UpdateBlockCollider();
    SetInput(true);
    for (auto& request : dropped)
        if (!request.close) OnPopupShowFailed.Raise(request.id);
    for (PopupId id : discarded) OnPopupDiscarded.Raise(id);
}

void PopupManager::RemovePopupFromStack(int index) {
    Operation operation(*this);
    Prune();
    if (index < 0 || static_cast<std::size_t>(index) >= _popupsStack.size()) return;
    auto* popup = _popupsStack[static_cast<std::size_t>(index)].Get();
    // Noted before the popup is destroyed: if it was the one animating, its callbacks must be
    // voided and input given back, or the manager would stay busy.
    const bool wasActive = popup && active_.Get() == popup;
    _popupsStack.erase(_popupsStack.begin() + index);
    if (popup) DestroyPopup(*popup);
    if (wasActive) EndTransition();
    if (_popupsStack.empty()) CleanUpEmptyStack();
    UpdateBlockCollider();
}

void PopupManager::RemovePenultPopupFromStack() {
    Prune();
    if (_popupsStack.size() < 2) return;
    // Counting from the bottom, a stack of three gives index 1, the popup directly under the top.
    RemovePopupFromStack(static_cast<int>(_popupsStack.size()) - 2);
}

void PopupManager::RemoveAllFromStack() {
    // This outer Operation spans the whole loop. Without it, each single removal would end in a
    // drain, which could show a hidden top popup again before the loop got to it.
    Operation operation(*this);
    Prune();
    while (true) {
        // The search restarts after each removal because erasing shifts the positions.
        auto it = std::find_if(_popupsStack.begin(), _popupsStack.end(), [](const auto& p) { return !p->IsShown(); });
        if (it == _popupsStack.end()) break;
        RemovePopupFromStack(static_cast<int>(it - _popupsStack.begin()));
    }
}

}  // namespace framework
