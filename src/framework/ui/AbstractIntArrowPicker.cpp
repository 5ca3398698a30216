/*
 * Turns the events of two arrow items into bounded steps of one integer. A down event marks its
 * arrow as held, Update converts held time into repeated steps, and clicks go through the same
 * Step and Value path, which clamps, stores and relabels. Bounds, availability and rate come from
 * the subclass and are asked for at each use, so they may change while the picker runs.
 */
#include "framework/ui/AbstractIntArrowPicker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/InterfaceItem.h"
#include "platform/TextLabel.h"
#include "platform/World.h"

namespace framework {

void AbstractIntArrowPicker::SetValueLabel(platform::TextLabel* label) {
    _valueLabel = label ? MakeHandle(*label) : platform::Handle<platform::TextLabel>();
}

void AbstractIntArrowPicker::SetArrows(platform::InterfaceItem* down, platform::InterfaceItem* up) {
    _valueDownUiItem = down ? MakeHandle(*down) : platform::Handle<platform::InterfaceItem>();
    _valueUpUiItem = up ? MakeHandle(*up) : platform::Handle<platform::InterfaceItem>();
    // The subscriptions belong to the previous arrows, so a swap while enabled must connect again;
    // otherwise OnEnable does it.
    if (IsActiveAndEnabled()) Connect();
}

void AbstractIntArrowPicker::Reset() { Value(_defaultValue()); }

void AbstractIntArrowPicker::Value(int value) {
    // Bounds given the wrong way round pin the value to the lower one rather than to nothing defined.
    _value = std::max(_minValue(), std::min(value, _maxValue()));
    auto* label = _valueLabel.Get();
    if (!label) return;
    // The format string is parsed at run time and a malformed one throws; the plain number is
    // shown then.
    try {
        label->SetText(fmt::format(fmt::runtime(_formatString), _value));
    } catch (const fmt::format_error&) {
        label->SetText(std::to_string(_value));
    }
}

void AbstractIntArrowPicker::Step(int step) {
    // Added in long long because a value at the int limit would overflow; the clamp returns it to
    // int range before Value applies the picker's own bounds.
    const long long next = static_cast<long long>(_value) + step;
    Value(static_cast<int>(std::clamp<long long>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

void AbstractIntArrowPicker::Awake() { Reset(); }

void AbstractIntArrowPicker::OnEnable() { Connect(); }

void AbstractIntArrowPicker::OnDisable() {
    _arrowEvents.Clear();
    // Their releases will not be heard, so no arrow stays held across a disable.
    _valueUpPressed = false;
    _valueDownPressed = false;
}

void AbstractIntArrowPicker::Connect() {
    // Dropped first, so connecting again does not make one press count twice.
    _arrowEvents.Clear();
    if (auto* up = _valueUpUiItem.Get()) {
        _arrowEvents += up->OnDown.Subscribe([this] { ValueUpOnDown(); });
        _arrowEvents += up->OnClick.Subscribe([this] { ValueUpOnClick(); });
        _arrowEvents += up->OnRelease.Subscribe([this] { ValueUpOnRelease(); });
    }
    if (auto* down = _valueDownUiItem.Get()) {
        _arrowEvents += down->OnDown.Subscribe([this] { ValueDownOnDown(); });
        _arrowEvents += down->OnClick.Subscribe([this] { ValueDonwOnClick(); });
        _arrowEvents += down->OnRelease.Subscribe([this] { ValueDownOnRelease(); });
    }
}

void AbstractIntArrowPicker::ArrowDown(bool& pressed) {
    if (!_isAvailable()) return;
    // The hold time restarts only when neither arrow is held, so a second arrow pressed meanwhile
    // keeps the rate reached so far.
    if (!_valueUpPressed && !_valueDownPressed) _onDownTimer = 0;
    pressed = true;
}

void AbstractIntArrowPicker::ArrowClick(int step) {
    if (!_isAvailable()) return;
    if (_tickTimer < _tickUpdateRate().GetY(0)) Step(step);
}

void AbstractIntArrowPicker::ValueUpOnDown() { ArrowDown(_valueUpPressed); }
void AbstractIntArrowPicker::ValueDownOnDown() { ArrowDown(_valueDownPressed); }
void AbstractIntArrowPicker::ValueUpOnClick() { ArrowClick(+1); }
void AbstractIntArrowPicker::ValueDonwOnClick() { ArrowClick(-1); }

void AbstractIntArrowPicker::ValueUpOnRelease() {
    if (_isAvailable()) _valueUpPressed = false;
}

void AbstractIntArrowPicker::ValueDownOnRelease() {
    if (_isAvailable()) _valueDownPressed = false;
}

void AbstractIntArrowPicker::Update() {
    // Two held arrows cancel each other out, and both timers stand still meanwhile.
    if (!_isAvailable() || _valueUpPressed == _valueDownPressed) return;
    const int step = _valueUpPressed ? +1 : -1;
    const auto dt = static_cast<float>(GetWorld().GetTime().DeltaTime());
    _onDownTimer = std::clamp(_onDownTimer + dt, 0.0f, MaxHoldSeconds);
    _tickTimer += dt;
    const float interval = _tickUpdateRate().GetY(_onDownTimer);
    // Written as a negation so that a NaN interval is caught here too.
    if (!(interval > 0)) {
        // A line that reaches zero (or below) would step without end: one step a frame instead.
        _tickTimer = 0;
        Step(step);
        return;
    }
    // Past a full sweep of the range more steps change nothing, so a tiny interval cannot stall the frame.
    const long long sweep = static_cast<long long>(_maxValue()) - _minValue() + 1;
    long long steps = 0;
    // The remainder carries over to the next frame: a timer of 0.35 with an interval of 0.1 gives
    // three steps and leaves about 0.05.
    while (_tickTimer > interval) {
        _tickTimer -= interval;
        Step(step);
        // With bounds 0 to 10 the sweep is 11, so the twelfth step cuts the timer below one
        // interval and the loop ends.
        if (++steps > sweep) _tickTimer = std::fmod(_tickTimer, interval);
    }
}

}  // namespace framework
