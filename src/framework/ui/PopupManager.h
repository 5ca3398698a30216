#pragma once
// The stack of open popups. A popup opens by its id over whatever is open; the one it covers is hidden
// (inactive) under it and shown again when it closes. One popup animates at a time: a show request that
// arrives while a popup slides in or out waits its turn, and input is blocked while a popup animates.
//
// While the stack holds a popup, the popup camera is on and its block collider catches touches meant for
// the scene; window popups dim the screen behind them; the background music is lowered. A scene change
// destroys every popup and undoes all of that.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "framework/LevelId.h"
#include "framework/ui/AbstractPopupScreen.h"
#include "framework/ui/PopupId.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace framework {

class LevelChanger;
class PopupCamera;
class PopupFactory;
class SoundManager;

class PopupManager : public platform::Component {
public:
    using Callback = std::function<void()>;

    // The music volume while popups are open, and the fade to and from it.
    static constexpr float kMusicVolumeWithPopups = 0.5f;
    static constexpr float kMusicFadeTime = 0.1f;
    // Each newer popup stands this much nearer the camera.
    static constexpr float kPopupDepthStep = 5.0f;

    // Shown (or shown again when uncovered), hidden under a newer popup, closed.
    platform::Event<PopupId> OnPopupShow;
    platform::Event<PopupId> OnPopupHide;
    platform::Event<PopupId> OnPopupClose;
    // A show request that ended without a popup: no factory, an id the table lacks, a broken template, or a
    // waiting request dropped by a scene change.
    platform::Event<PopupId> OnPopupShowFailed;
    // A popup destroyed by a scene change (it was never closed, so OnPopupClose stays quiet).
    platform::Event<PopupId> OnPopupDiscarded;

    void Inject(platform::Container& container) override;

    // Template data.
    void SetPopupCamera(PopupCamera* camera);
    float popupsOffset = 80.0f;

    // Opens a popup; `callback` runs once its show animation has finished. Nothing happens without a
    // registered factory, for an id the table lacks or a template without a popup; a shown popup is
    // hidden only once the new one exists.
    virtual void ShowPopup(PopupId popupId, Callback callback = {}, PopupArgs args = {});
    // Closes the top popup; `callback` runs after its hide animation, before OnPopupClose. Ignored on an
    // empty stack and while a popup is already closing or being covered.
    virtual void ClosePopup(Callback callback = {});
    // Closes the popup of that id (the newest one, when several are open). A popup hidden under another
    // goes at once; the top one closes as ClosePopup does, or after the animation under way. False when no
    // popup of that id is open.
    bool ClosePopupById(PopupId popupId, Callback callback = {});

    // Whether the stack holds any popup, shown or hidden.
    [[nodiscard]] bool IsAnyPopupsOpened() const;
    // The top popup's id; 0 on an empty stack.
    [[nodiscard]] PopupId LastPopupId() const;
    [[nodiscard]] PopupCamera* GetPopupCamera() const;
    // Replaces any earlier factory.
    void RegisterFactory(PopupFactory* factory) { _popupFactory = factory; }
    // Forgets the factory if it is the registered one (a factory whose context ends).
    void UnregisterFactory(PopupFactory* factory);
    [[nodiscard]] PopupFactory* Factory() const { return _popupFactory; }

    // Stack surgery. Removing the last popup cleans up as closing it would, without events.
    virtual void RemovePopupFromStack(int index);
    virtual void RemovePenultPopupFromStack();
    // Removes every popup that is not shown.
    virtual void RemoveAllFromStack();

    // The stack, bottom first.
    [[nodiscard]] std::vector<AbstractPopupScreen*> Stack() const;
    // A popup is animating in or out, or being asked whether it may close.
    [[nodiscard]] bool IsBusy() const { return phase_ != Phase::Idle; }
    [[nodiscard]] std::size_t WaitingRequests() const { return queue_.size(); }
    // The music volume last asked for: 1, or lowered while popups are open.
    [[nodiscard]] float MusicVolume() const { return musicVolume_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The start of every scene change: every popup is destroyed, waiting requests are dropped and the
    // layer is cleaned up as after the last close. No event of the stack is raised, no callback runs.
    virtual void StartLoad(LevelId level);
    // Hides the top popup without removing it.
    virtual void HidePopup(Callback callback);
    // Takes the closed popup out of the stack and shows the one it uncovers, or cleans up when none is left.
    virtual void ComleteClosePopup(AbstractPopupScreen* popup);

private:
    enum class Phase { Idle, Showing, Hiding, Closing };
    struct Request {
        bool close = false;
        PopupId id{};
        Callback callback;
        PopupArgs args;
    };
    // Work that arrives while the manager is inside one of its operations waits for its outermost end.
    class Operation;

    void StartShow(PopupId popupId, Callback callback, PopupArgs args);
    void Present(AbstractPopupScreen& popup, const PopupData& data, Callback callback);
    void Uncover(AbstractPopupScreen& popup);
    void RunShow(AbstractPopupScreen& popup, const PopupData& data, Callback onShown);
    void Close(AbstractPopupScreen& popup, Callback callback);
    void FinishClose(const platform::Handle<AbstractPopupScreen>& popup, PopupId id, Callback callback);
    void RemoveHiddenAt(std::size_t index, Callback callback);
    void DestroyPopup(AbstractPopupScreen& popup);
    void EndTransition();
    void Begin(Phase phase, AbstractPopupScreen& popup);
    [[nodiscard]] bool IsCurrent(std::uint64_t serial) const { return serial == serial_; }
    void DrainQueue();
    void EnsureTopShown();
    void CleanUpEmptyStack();
    void UpdateBlockCollider();
    void SetInput(bool enabled);
    void SetMusicVolume(float volume);
    void Prune();
    [[nodiscard]] AbstractPopupScreen* Top() const;
    [[nodiscard]] platform::Handle<PopupManager> Self();

    LevelChanger* _levelCanger = nullptr;
    SoundManager* _soundManager = nullptr;
    platform::Handle<PopupCamera> _popupCamera;
    std::vector<platform::Handle<AbstractPopupScreen>> _popupsStack;
    PopupFactory* _popupFactory = nullptr;
    platform::Subscription startLoad_;

    Phase phase_ = Phase::Idle;
    platform::Handle<AbstractPopupScreen> active_;
    std::uint64_t serial_ = 0;
    std::deque<Request> queue_;
    // Made and waiting for the shown popup to be hidden.
    platform::Handle<AbstractPopupScreen> waiting_;
    int depth_ = 0;
    bool draining_ = false;
    // A show animation that finished inside Present: its end is handled once OnPopupShow is out.
    std::uint64_t presentingSerial_ = 0;
    std::optional<Callback> earlyShown_;
    float musicVolume_ = 1.0f;
};

}  // namespace framework
