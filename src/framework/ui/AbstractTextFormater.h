#pragma once
// Base of the components that lay text labels out by their rendered size. A formatter rebuilds at the end of
// the frame it starts in and of every frame in which the language changes while it is enabled, then raises
// OnRebuild. Requests are not merged: two in one frame rebuild twice.

#include "platform/Component.h"
#include "platform/Event.h"

namespace framework {
class ILocalizationController;
}

namespace framework::Formating::Text {

class AbstractTextFormater : public platform::Component {
public:
    // The language controller is optional: without one the formatter rebuilds only when it starts or asks.
    void Inject(platform::Container& container) override;
    void SetLocalizationController(ILocalizationController* controller) { localizationController_ = controller; }

    platform::Event<> OnRebuild;

protected:
    // Subclasses that override these must call the base.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    virtual void Rebuild() = 0;
    // Asks for a rebuild at the end of the current frame.
    void StartRebuild();

private:
    ILocalizationController* localizationController_ = nullptr;
    platform::Subscription languageChange_;
};

}  // namespace framework::Formating::Text
