#pragma once
// Shapes labels whose text is right to left in every language (an Arabic word laid out in the scene), once
// in the component's life, whatever the current language is.

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class TextLabel;
}

namespace framework {

class IDebugService;
class ILocalizationController;

class ArabicShapingLabel : public platform::Component {
public:
    void Inject(platform::Container& container) override;

    // Scene data.
    void SetLabels(const std::vector<platform::TextLabel*>& labels);

    // Shapes every label's current text for right-to-left display.
    void Refresh();
    [[nodiscard]] bool AlreadyFixed() const { return _alreadyFixed; }

protected:
    void OnEnable() override;

private:
    IDebugService* _debugService = nullptr;
    ILocalizationController* _localizationController = nullptr;
    std::vector<platform::Handle<platform::TextLabel>> _labels;
    bool _alreadyFixed = false;
};

}  // namespace framework
