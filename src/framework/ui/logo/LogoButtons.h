#pragma once
// The plain buttons of the first-launch windows. Each plays the click sound.

#include "framework/ui/AbstractButton.h"
#include "platform/Handle.h"

namespace framework {

class AbstractLogoWindow;
class WindowAskForConsent;

namespace Logo::DefaultScreens {

// Ends its window (the terms, the consent window after the answer).
class ButtonAccept : public AbstractButton {
public:
    explicit ButtonAccept(AbstractLogoWindow* window = nullptr);

protected:
    void ButtonAction() override;

private:
    platform::Handle<AbstractLogoWindow> _logoWindow;
};

// Gives the consent window its answer.
class ButtonConsentResult : public AbstractButton {
public:
    ButtonConsentResult(WindowAskForConsent* window, bool result);

protected:
    void ButtonAction() override;

private:
    platform::Handle<WindowAskForConsent> _windowAskForConsent;
    bool _result = false;
};

// Only the click sound.
class ButtonChangeAge : public AbstractButton {};

}  // namespace Logo::DefaultScreens
}  // namespace framework
