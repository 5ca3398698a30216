#pragma once
// Base of the first-launch windows of the logo scene. The logo controller offers each window in its list
// while NeedToShow holds and the window has not been shown in this visit; a window ends itself (End),
// which hides it and lets the controller offer the next one.

#include "framework/BuildSettings.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace framework {

class AbstractLogoWindow : public platform::Component {
public:
    void Inject(platform::Container& container) override;

    platform::Event<> OnEnd;

    [[nodiscard]] virtual bool NeedToShow() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

    // Hides the window, marks it shown, then raises OnEnd.
    void End();
    [[nodiscard]] bool WasShowed() const { return _wasShowed; }

protected:
    // In a Premium build only the logo animation is shown.
    [[nodiscard]] bool IsPremium() const { return _buildType == BuildType::Premium; }

private:
    BuildType _buildType = BuildType::Freemium;
    bool _wasShowed = false;
};

}  // namespace framework
