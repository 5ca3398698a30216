/*
 * Declares the component that puts the gate's question on a text label. Inject supplies the gate
 * and the localization controller, which it does not own, and SetLabel the label, which has to be
 * set before a question can show.
 */
#pragma once
#include <optional>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/TextLayout.h"

namespace platform {
class TextLabel;
}

namespace framework {

class IParentalControl;
class ILocalizationController;

// Shows the gate's question, and the new one after a wrong answer.
class ParentalControlQuestionLabel : public platform::Component {
public:
    void Inject(platform::Container& container) override;
    void SetLabel(platform::TextLabel* label);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ShowQuestion();

    IParentalControl* _parentalControl = nullptr;
    ILocalizationController* _localization = nullptr;
    platform::Handle<platform::TextLabel> _label;
    platform::Subscription result_;
    // Empty until a question is first shown, then the label's alignment as it was at that moment.
    std::optional<platform::TextAlignment> alignment_;
};

}  // namespace framework
