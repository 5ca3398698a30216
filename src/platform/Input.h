#pragma once
// Pointer, key and text state for one frame, fed from SDL events or injected by scripts. The mouse and the
// first finger drive one pointer; Escape is the device's back key. Events queue up between frames and are
// taken in at the top of the next frame, at most one press change per pointer or key per frame, so that a
// press and its release always land in different frames and every reader sees both.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"
#include "platform/Math.h"

union SDL_Event;

namespace platform {

class World;
class Screen;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    Vec2 pixel;  // window pixels, origin top-left
};

// The single pointer seen as a touch with finger id 0.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Stationary;
    Vec2 position;
};

class Input {
public:
    static constexpr std::string_view kBackKey = "escape";

    // Takes the queued events in at the start of every frame of `world`.
    explicit Input(World& world);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Feeding. True when the event was one this class reads.
    bool HandleEvent(const SDL_Event& event);
    // Mouse positions come in window points; on a high-density screen the drawable has more pixels.
    void SetPointScale(Vec2 pixelsPerPoint) { pointScale_ = pixelsPerPoint; }
    void QueuePointerDown(Vec2 pixel);
    void QueuePointerMove(Vec2 pixel);
    void QueuePointerUp(Vec2 pixel);
    // Key names are the platform's key names, case-insensitive; "Back" is another name for Escape.
    void QueueKeyDown(std::string_view name);
    void QueueKeyUp(std::string_view name);
    void QueueText(std::string_view text);
    [[nodiscard]] bool HasQueuedEvents() const { return !pending_.empty(); }

    // Takes queued events into this frame's state; the world's frame calls it.
    void BeginFrame();
    // Raised by BeginFrame once the frame's state is in place.
    Event<> FrameBegan;

    // Pointer.
    [[nodiscard]] bool IsPointerDown() const { return pointerDown_; }
    [[nodiscard]] Vec2 PointerPosition() const { return pointerPosition_; }
    [[nodiscard]] bool PointerPressedThisFrame() const { return pressedThisFrame_; }
    [[nodiscard]] bool PointerReleasedThisFrame() const { return releasedThisFrame_; }
    // This frame's pointer events, in the order they happened.
    [[nodiscard]] const std::vector<PointerEvent>& FramePointerEvents() const { return framePointer_; }
    // 1 while the pointer is down or was lifted this frame.
    [[nodiscard]] int TouchCount() const { return PrimaryTouch() ? 1 : 0; }
    [[nodiscard]] std::optional<Touch> PrimaryTouch() const;

    // Keys.
    [[nodiscard]] bool GetKey(std::string_view name) const;
    [[nodiscard]] bool GetKeyDown(std::string_view name) const;
    [[nodiscard]] bool GetKeyUp(std::string_view name) const;
    [[nodiscard]] bool BackKeyUp() const { return GetKeyUp(kBackKey); }
    // Takes this frame's key-up away from later readers (a modal alert that the back key closed).
    void ConsumeKeyUp(std::string_view name);

    // Text typed this frame (UTF-8).
    [[nodiscard]] const std::string& FrameText() const { return frameText_; }
    // This frame's typed text and key presses in the order they happened, for text editing: "ab", then
    // backspace, is not backspace, then "ab".
    struct TextEdit {
        enum class Kind { Text, KeyDown };
        Kind kind = Kind::Text;
        std::string value;  // the text, or the normalised key name
    };
    [[nodiscard]] const std::vector<TextEdit>& FrameTextEdits() const { return frameEdits_; }

    [[nodiscard]] static std::string NormalizeKeyName(std::string_view name);

private:
    struct Queued {
        enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };
        Kind kind;
        Vec2 pixel;
        std::string text;  // key name or typed text
    };
    struct KeyState {
        bool held = false;
        bool down = false;  // this frame
        bool up = false;    // this frame
    };
    [[nodiscard]] Vec2 FingerToPixel(float x, float y) const;

    const Screen* screen_;
    Subscription frameHook_;
    Vec2 pointScale_{1, 1};
    std::deque<Queued> pending_;

    // The finger that drives the pointer; other fingers are ignored.
    std::optional<long long> fingerId_;

    bool pointerDown_ = false;
    Vec2 pointerPosition_;
    Vec2 frameStartPosition_;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    std::vector<PointerEvent> framePointer_;
    std::map<std::string, KeyState, std::less<>> keys_;
    std::string frameText_;
    std::vector<TextEdit> frameEdits_;
};

}  // namespace platform
