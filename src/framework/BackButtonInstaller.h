#pragma once

namespace platform {
class Container;
class InterfaceItem;
}  // namespace platform

namespace framework {

// Binds the scene's back and close-app items (either may be absent) and the scene's back-key dispatcher.
class BackButtonInstaller {
public:
    BackButtonInstaller(platform::InterfaceItem* backButton, platform::InterfaceItem* closeAppButton)
        : _backButton(backButton), _closeAppButton(closeAppButton) {}

    void InstallBindings(platform::Container& container) const;

private:
    platform::InterfaceItem* _backButton;
    platform::InterfaceItem* _closeAppButton;
};

}  // namespace framework
