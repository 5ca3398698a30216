#pragma once
#include <optional>
#include <string_view>

#include "framework/SerializedPrefs.h"

namespace platform {
class Container;
}

namespace framework {

// Whether the notification-permission popup should be offered. Nothing asks yet: the answer is no.
class IPushRequestChecker {
public:
    virtual ~IPushRequestChecker() = default;
    virtual bool CheckPushRequest() = 0;
    virtual bool NeedToShow() = 0;
};

class PushRequestChecker : public IPushRequestChecker {
public:
    static constexpr std::string_view IsPopupShowPrefsName = "PUSH_REQUEST_SHOWED";

    void Inject(platform::Container& container);

    bool CheckPushRequest() override {
        (void)NeedToShow();
        return false;
    }
    bool NeedToShow() override { return false; }
    // Made on first read, default false; nothing writes it.
    SerializedPrefsBool& IsShowed();

private:
    platform::IPreferenceStore* preferences_ = nullptr;
    std::optional<SerializedPrefsBool> isShowed_;
};

}  // namespace framework
