#pragma once
#include <string_view>

#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/LifecycleHooks.h"

namespace platform {
class Container;
class Input;
class InterfaceItem;
}  // namespace platform

namespace framework {

class IBackButtonListiner;
class LevelChanger;
class PopupManager;

// What the back key does in a scene: a cross-promotion view that wants it first, then nothing while a load
// screen is up, then the top popup, then the scene's back item, then its close-app item.
class BackButtonController final : public platform::IInitializable, public platform::ITickable, public platform::IDisposable {
public:
    static constexpr std::string_view CrosspromoAdViewId = "CrosspromoAdView";
    static constexpr std::string_view BackButtonId = "BackButton";
    static constexpr std::string_view CloseAppButtonId = "CloseAppButton";

    void Inject(platform::Container& container);

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    void OnBackButtonPressed();
    [[nodiscard]] bool IsSceneLoading() const { return _isSceneLoading; }

private:
    LevelChanger* _levelChanger = nullptr;
    PopupManager* _popupManager = nullptr;
    platform::Input* _input = nullptr;
    platform::Handle<platform::InterfaceItem> _backButton;
    platform::Handle<platform::InterfaceItem> _closeAppButton;
    IBackButtonListiner* _crosspromoAdView = nullptr;
    bool _isSceneLoading = false;
    platform::SubscriptionSet _loadScreenEvents;
};

}  // namespace framework
