#pragma once
#include <functional>

#include "framework/LostInternetMessage.h"

namespace framework {

// Whether the device is online, and the one way to tell the user that an action needs the network.
// "Online" is the device's reachability flag; nothing is sent to test it. Never throws, never waits.
class IInternetConnection {
public:
    using Action = std::function<void()>;

    virtual ~IInternetConnection() = default;

    // True unless the device reports that the network is not reachable.
    [[nodiscard]] virtual bool IsInternetExists() const = 0;
    // Online: runs onSuccess (when given). Offline: runs onFail (when given), then shows the dialog of that
    // kind, which reports nothing back.
    virtual void CheckConnection(Action onSuccess, Action onFail, LostInternetMessage kind) = 0;
    // For `none` nothing; otherwise the native lost-internet dialog, whose "OK" and dismissal run onClose.
    virtual void ShowLostInternetMessage(LostInternetMessage kind, Action onClose) = 0;
};

}  // namespace framework
