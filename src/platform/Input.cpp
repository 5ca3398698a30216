/*
 * Collects SDL or scripted input in one queue and releases it frame by frame. HandleEvent and the
 * Queue methods only append; BeginFrame, hooked to the world's BeforeUpdate, applies queued
 * changes to the state that the query methods read. So queries hold one consistent answer for the
 * frame, and input queued after BeginFrame shows up in a later one.
 */
#include "platform/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/Screen.h"
#include "platform/World.h"

namespace platform {

// The screen is kept by pointer and read at every finger event, so it must outlive this object.
Input::Input(World& world) : screen_(&world.GetScreen()) {
    frameHook_ = world.BeforeUpdate.Subscribe([this] { BeginFrame(); });
}

// Queueing and querying both pass through here, so "Back", "ESC" and "esc" all meet at the one
// back key entry. The lambda takes unsigned char because std::tolower is undefined for negative
// values.
std::string Input::NormalizeKeyName(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (out == "back" || out == "esc") out = std::string(kBackKey);
    return out;
}

// SDL reports fingers as fractions of the window: 0.5 across a 1080 pixel wide screen becomes 540.
Vec2 Input::FingerToPixel(float x, float y) const {
    return {x * static_cast<float>(screen_->Width()), y * static_cast<float>(screen_->Height())};
}

// Translates one SDL event into queue entries and returns whether it was taken. Mouse and finger
// feed the same single pointer, so a press from one while the other is down counts only as a move.
bool Input::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive on their own; their mouse copies would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
            const Vec2 pixel{event.button.x * pointScale_.x, event.button.y * pointScale_.y};
            if (event.type == SDL_MOUSEBUTTONDOWN)
                QueuePointerDown(pixel);
            else
                QueuePointerUp(pixel);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            QueuePointerMove({event.motion.x * pointScale_.x, event.motion.y * pointScale_.y});
            return true;
        case SDL_FINGERDOWN:
            // The first finger down owns the pointer until it lifts; further fingers are ignored,
            // along with their moves and lifts.
            if (fingerId_) return false;
            fingerId_ = static_cast<long long>(event.tfinger.fingerId);
            QueuePointerDown(FingerToPixel(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            if (!fingerId_ || *fingerId_ != static_cast<long long>(event.tfinger.fingerId)) return false;
            QueuePointerMove(FingerToPixel(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERUP:
            if (!fingerId_ || *fingerId_ != static_cast<long long>(event.tfinger.fingerId)) return false;
            fingerId_.reset();
            QueuePointerUp(FingerToPixel(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is reported as taken but queues nothing, so a held key gives one press.
            if (event.key.repeat) return true;
            const char* name = SDL_GetKeyName(event.key.keysym.sym);
            if (!name || !*name) return false;
            if (event.type == SDL_KEYDOWN)
                QueueKeyDown(name);
            else
                QueueKeyUp(name);
            return true;
        }
        case SDL_TEXTINPUT:
            QueueText(event.text.text);
            return true;
        default: return false;
    }
}

void Input::QueuePointerDown(Vec2 pixel) { pending_.push_back({Queued::Kind::PointerDown, pixel, {}}); }
void Input::QueuePointerMove(Vec2 pixel) { pending_.push_back({Queued::Kind::PointerMove, pixel, {}}); }
void Input::QueuePointerUp(Vec2 pixel) { pending_.push_back({Queued::Kind::PointerUp, pixel, {}}); }
void Input::QueueKeyDown(std::string_view name) { pending_.push_back({Queued::Kind::KeyDown, {}, NormalizeKeyName(name)}); }
void Input::QueueKeyUp(std::string_view name) { pending_.push_back({Queued::Kind::KeyUp, {}, NormalizeKeyName(name)}); }
void Input::QueueText(std::string_view text) {
    if (!text.empty()) pending_.push_back({Queued::Kind::Text, {}, std::string(text)});
}

// Clears the last frame's edges, then applies queued events in order until the queue is empty or
// an event would change the pointer button or a key a second time in this frame. That event and
// everything behind it wait for the next frame, so a quick tap is never lost: down, up, down
// queued together take three frames.
void Input::BeginFrame() {
    pressedThisFrame_ = releasedThisFrame_ = false;
    framePointer_.clear();
    frameText_.clear();
    frameEdits_.clear();
    // Taken before the queue is applied, so PrimaryTouch can compare the frame's end position with
    // its start.
    frameStartPosition_ = pointerPosition_;
    for (auto& [name, key] : keys_) key.down = key.up = false;

    bool pointerChanged = false;
    std::vector<std::string> changedKeys;
    while (!pending_.empty()) {
        const Queued& q = pending_.front();
        bool stop = false;
        switch (q.kind) {
            case Queued::Kind::PointerDown:
            case Queued::Kind::PointerUp: {
                const bool down = q.kind == Queued::Kind::PointerDown;
                if (down == pointerDown_) {
                    // A second press without a lift (or the reverse) changes nothing but the position.
                    pointerPosition_ = q.pixel;
                    framePointer_.push_back({PointerEvent::Kind::Move, q.pixel});
                    break;
                }
                if (pointerChanged) {
                    stop = true;
                    break;
                }
                pointerChanged = true;
                pointerDown_ = down;
                pointerPosition_ = q.pixel;
                (down ? pressedThisFrame_ : releasedThisFrame_) = true;
                framePointer_.push_back({down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, q.pixel});
                break;
            }
            case Queued::Kind::PointerMove:
                pointerPosition_ = q.pixel;
                framePointer_.push_back({PointerEvent::Kind::Move, q.pixel});
                break;
            case Queued::Kind::KeyDown:
            case Queued::Kind::KeyUp: {
                const bool down = q.kind == Queued::Kind::KeyDown;
                KeyState& key = keys_[q.text];
                // A press of a held key, or a lift of a released one, is dropped without using up
                // the key's one change for this frame.
                if (key.held == down) break;
                if (std::find(changedKeys.begin(), changedKeys.end(), q.text) != changedKeys.end()) {
                    stop = true;
                    break;
                }
                changedKeys.push_back(q.text);
                key.held = down;
                (down ? key.down : key.up) = true;
                // Key presses and typed text share this list, which keeps their order: typing "a",
                // then backspace, then "b" can be replayed correctly.
                if (down) frameEdits_.push_back({TextEdit::Kind::KeyDown, q.text});
                break;
            }
            case Queued::Kind::Text:
                frameText_ += q.text;
                frameEdits_.push_back({TextEdit::Kind::Text, q.text});
                break;
        }
        // Leaves before the pop, so the event that could not be applied stays at the front.
        if (stop) break;
        pending_.pop_front();
    }
    // Raised last, so listeners see the finished state of the new frame.
    FrameBegan.Raise();
}

// The touch still exists in the frame of its release, to report Ended, and is gone in the next.
// Began and Ended cannot compete, as BeginFrame allows one button change a frame.
std::optional<Touch> Input::PrimaryTouch() const {
    if (!pointerDown_ && !releasedThisFrame_) return std::nullopt;
    Touch touch;
    touch.position = pointerPosition_;
    if (pressedThisFrame_)
        touch.phase = TouchPhase::Began;
    else if (releasedThisFrame_)
        touch.phase = TouchPhase::Ended;
    else
        touch.phase = pointerPosition_ == frameStartPosition_ ? TouchPhase::Stationary : TouchPhase::Moved;
    return touch;
}

bool Input::GetKey(std::string_view name) const {
    auto it = keys_.find(NormalizeKeyName(name));
    return it != keys_.end() && it->second.held;
}
// True for the one frame in which BeginFrame applied the press, while GetKey stays true until the
// lift is applied.
bool Input::GetKeyDown(std::string_view name) const {
    auto it = keys_.find(NormalizeKeyName(name));
    return it != keys_.end() && it->second.down;
}
bool Input::GetKeyUp(std::string_view name) const {
    auto it = keys_.find(NormalizeKeyName(name));
    return it != keys_.end() && it->second.up;
}

// Hides the release from later GetKeyUp calls in this frame, so one handler can claim it. The held
// state is untouched, and an unknown key is ignored.
void Input::ConsumeKeyUp(std::string_view name) {
    if (auto it = keys_.find(NormalizeKeyName(name)); it != keys_.end()) it->second.up = false;
}

}  // namespace platform
