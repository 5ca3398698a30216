#pragma once
// An integer picker with an up and a down arrow: a tap steps once; an arrow held alone repeats, at a rate
// that follows a line over the first three seconds of the hold. The value stays within its bounds and is
// shown in a label.

#include <string>

#include "framework/ui/EquationOfLine.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace platform {
class InterfaceItem;
class TextLabel;
}  // namespace platform

namespace framework {

class AbstractIntArrowPicker : public platform::Component {
public:
    static constexpr float MaxHoldSeconds = 3.0f;

    // Scene data.
    void SetFormatString(std::string format) { _formatString = std::move(format); }
    void SetValueLabel(platform::TextLabel* label);
    void SetArrows(platform::InterfaceItem* down, platform::InterfaceItem* up);

    [[nodiscard]] int Value() const { return _value; }
    // Back to the default value.
    void Reset();

protected:
    [[nodiscard]] virtual int _defaultValue() const = 0;
    [[nodiscard]] virtual int _minValue() const = 0;
    [[nodiscard]] virtual int _maxValue() const = 0;
    [[nodiscard]] virtual bool _isAvailable() const = 0;
    // Seconds between two steps as a function of the seconds held.
    [[nodiscard]] virtual EquationOfLine _tickUpdateRate() const = 0;

    // Clamps, stores and shows.
    void Value(int value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual void ValueUpOnDown();
    virtual void ValueUpOnClick();
    virtual void ValueUpOnRelease();
    virtual void ValueDownOnDown();
    virtual void ValueDonwOnClick();
    virtual void ValueDownOnRelease();

private:
    void ArrowDown(bool& pressed);
    void ArrowClick(int step);
    void Step(int step);
    void Connect();

    std::string _formatString = "{0}";
    platform::Handle<platform::TextLabel> _valueLabel;
    platform::Handle<platform::InterfaceItem> _valueDownUiItem;
    platform::Handle<platform::InterfaceItem> _valueUpUiItem;
    int _value = 0;
    bool _valueUpPressed = false;
    bool _valueDownPressed = false;
    float _onDownTimer = 0;
    float _tickTimer = 0;
    platform::SubscriptionSet _arrowEvents;
};

}  // namespace framework
