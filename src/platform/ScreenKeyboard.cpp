/*
 * Edits a text buffer from the typing that Input gathers each frame, while SDL text input is
 * switched on. The frame hook calls TakeFrame, which does nothing when closed; closing leaves the
 * text readable.
 */
#include "platform/ScreenKeyboard.h"

#include <SDL.h>

#include "platform/Input.h"

namespace platform {

// For "é", stored as C3 A9, the scan steps back from A9 to C3 and both bytes go.
void RemoveLastCodePoint(std::string& text) {
    if (text.empty()) return;
    std::size_t end = text.size() - 1;
    // Continuation bytes are 10xxxxxx; the code point starts at the first byte that is not one.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
}

SdlScreenKeyboard::SdlScreenKeyboard(Input& input) : input_(&input) {
    frameHook_ = input.FrameBegan.Subscribe([this] { TakeFrame(); });
    // Closed until a field opens it.
    SDL_StopTextInput();
}

SdlScreenKeyboard::~SdlScreenKeyboard() {
    if (active_) SDL_StopTextInput();
}

void SdlScreenKeyboard::Open(std::string_view text, const KeyboardOptions& options) {
    text_ = std::string(text);
    options_ = options;
    if (!active_) SDL_StartTextInput();
    active_ = true;
}

void SdlScreenKeyboard::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void SdlScreenKeyboard::TakeFrame() {
    if (!active_) return;
    for (const auto& edit : input_->FrameTextEdits()) {
        // Enter on a single-line keyboard closes it midway; the frame's remaining edits are then
        // ignored.
        if (!active_) break;
        if (edit.kind == Input::TextEdit::Kind::Text) {
            for (char c : edit.value) {
                const auto u = static_cast<unsigned char>(c);
                if (c == '\n' || c == '\r') {
                    if (options_.multiline) text_ += '\n';
                    continue;
                }
                // Control characters are no text.
                if (u < 0x20 || u == 0x7f) continue;
                text_ += c;
            }
        } else if (edit.value == "backspace") {
            RemoveLastCodePoint(text_);
        } else if (edit.value == "return" || edit.value == "keypad enter") {
            if (options_.multiline)
                text_ += '\n';
            else
                SetActive(false);
        }
    }
    // Tested after the edits: if Enter has just closed the keyboard, the back key is left for
    // others.
    if (active_ && input_->BackKeyUp()) {
        input_->ConsumeKeyUp(Input::kBackKey);
        SetActive(false);
    }
}

}  // namespace platform
