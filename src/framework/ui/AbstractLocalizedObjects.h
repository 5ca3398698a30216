#pragma once
// Base of the scene components that follow the current language: while enabled, Refresh runs with the
// current code when the component is enabled and after every language change. A disabled one misses the
// changes and catches up when it is enabled again.

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace framework {

class ILocalizationController;

class AbstractLocalizedObjects : public platform::Component {
public:
    void Inject(platform::Container& container) override;

protected:
    // Subclasses that override these must call the base.
    void OnEnable() override;
    void OnDisable() override;

    virtual void Refresh(const std::string& languageCode) = 0;

    ILocalizationController* _localizationController = nullptr;

private:
    platform::Subscription _languageChange;
};

}  // namespace framework
