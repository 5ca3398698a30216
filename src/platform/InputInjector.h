#pragma once
// Feeds scripted input into the same queue as the platform's events: what the end-to-end script runner
// calls. Positions are window pixels (origin top-left). Each call queues; the next frames take the events in
// (a press and its release land in consecutive frames).

#include <string_view>

#include "platform/Math.h"

namespace platform {

class Input;

class InputInjector {
public:
    explicit InputInjector(Input& input) : input_(&input) {}

    // Down and up at one point: a tap over two frames.
    void TapPixel(float x, float y);
    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);
    // A drag from one point to another in `steps` moves, then the lift.
    void Swipe(Vec2 from, Vec2 to, int steps);
    // Press and release of a key by name ("Escape" or "Back" is the device's back key).
    void Key(std::string_view name);
    void KeyDown(std::string_view name);
    void KeyUp(std::string_view name);
    void TypeText(std::string_view text);

private:
    Input* input_;
};

}  // namespace platform
