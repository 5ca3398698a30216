#pragma once
// The two buttons that open the publisher's page on the store: past the parental gate first, then the
// internet check (offline: the lost-internet dialog of kind "transition", nothing opened).
#include <string>

#include "framework/ui/AbstractOpenUrlButton.h"

namespace framework {
class IDebugService;
}

namespace video {

class PublisherButton : public framework::AbstractOpenUrlButton {
public:
    static constexpr const char* kLogLine = "Переход по ссылке на издателя";
    void Inject(platform::Container& container) override;

protected:
    [[nodiscard]] std::string TransitionUrl() const override;
    void InternetSuccesses() override;

private:
    framework::IDebugService* _debugService = nullptr;
};

// The desktop is the phone, so this one opens the page too.
class AnotherAppsButton : public framework::AbstractOpenUrlButton {
public:
    static constexpr const char* kLogLine = "Open other apps url";
    void Inject(platform::Container& container) override;

protected:
    [[nodiscard]] std::string TransitionUrl() const override;
    void InternetSuccesses() override { Transition(); }
    void Transition();

private:
    framework::IDebugService* _debugService = nullptr;
};

}  // namespace video
