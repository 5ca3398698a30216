/*
 * Turns scripted taps, drags, keys and text into calls on the input's queue functions. Nothing
 * here touches pointer or key state directly, so an effect shows only once a later frame takes the
 * queue in.
 */
#include "platform/InputInjector.h"

#include "platform/Input.h"

namespace platform {

void InputInjector::TapPixel(float x, float y) {
    PointerDown(x, y);
    PointerUp(x, y);
}

void InputInjector::PointerDown(float x, float y) { input_->QueuePointerDown({x, y}); }
void InputInjector::PointerMove(float x, float y) { input_->QueuePointerMove({x, y}); }
void InputInjector::PointerUp(float x, float y) { input_->QueuePointerUp({x, y}); }

void InputInjector::Swipe(Vec2 from, Vec2 to, int steps) {
    if (steps < 1) steps = 1;
    PointerDown(from.x, from.y);
    // Counts from 1 because the press already stands at the start: with 4 steps t is 0.25, 0.5,
    // 0.75, 1.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        PointerMove(Lerp(from.x, to.x, t), Lerp(from.y, to.y, t));
    }
    PointerUp(to.x, to.y);
}

void InputInjector::Key(std::string_view name) {
    KeyDown(name);
    KeyUp(name);
}
void InputInjector::KeyDown(std::string_view name) { input_->QueueKeyDown(name); }
void InputInjector::KeyUp(std::string_view name) { input_->QueueKeyUp(name); }
void InputInjector::TypeText(std::string_view text) { input_->QueueText(text); }

}  // namespace platform
