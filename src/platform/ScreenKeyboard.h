#pragma once
// The phone's on-screen keyboard. On the desktop it is SDL text input: open means text input is on, the
// typed text edits the keyboard's text, Backspace removes the last character (one UTF-8 code point), and
// Enter (on a single-line keyboard) or Escape closes it. The Escape that closes the keyboard is taken from
// the frame, so it is not also the back key.

#include <string>
#include <string_view>

#include "platform/EnumNames.h"
#include "platform/Event.h"

namespace platform {

class Input;

enum class KeyboardType { Default = 0, ASCIICapable = 1, NumbersAndPunctuation = 2, URL = 3, NumberPad = 4, PhonePad = 5, EmailAddress = 7 };

template <>
struct EnumTraits<KeyboardType> {
    static constexpr EnumMember<KeyboardType> members[] = {
        {KeyboardType::Default, "Default"},     {KeyboardType::ASCIICapable, "ASCIICapable"},
        {KeyboardType::NumbersAndPunctuation, "NumbersAndPunctuation"}, {KeyboardType::URL, "URL"},
        {KeyboardType::NumberPad, "NumberPad"}, {KeyboardType::PhonePad, "PhonePad"},
        {KeyboardType::EmailAddress, "EmailAddress"}};
};

struct KeyboardOptions {
    KeyboardType type = KeyboardType::Default;
    bool autocorrection = false;
    bool multiline = false;
    bool secure = false;
};

class IScreenKeyboard {
public:
    virtual ~IScreenKeyboard() = default;
    [[nodiscard]] virtual bool IsSupported() const = 0;
    // Shown on the screen (for a moment after closing, a phone's keyboard may still be visible).
    [[nodiscard]] virtual bool IsVisible() const = 0;
    // Opens the keyboard with a start text; an open keyboard takes the new text and options.
    virtual void Open(std::string_view text, const KeyboardOptions& options) = 0;
    [[nodiscard]] virtual bool IsActive() const = 0;
    // False closes the keyboard.
    virtual void SetActive(bool active) = 0;
    [[nodiscard]] virtual const std::string& Text() const = 0;
    virtual void SetText(std::string_view text) = 0;
    [[nodiscard]] virtual const KeyboardOptions& Options() const = 0;
};

// Removes the last UTF-8 code point of the text (nothing on empty text).
void RemoveLastCodePoint(std::string& text);

class SdlScreenKeyboard final : public IScreenKeyboard {
public:
    // Takes the frame's typing from `input` while open.
    explicit SdlScreenKeyboard(Input& input);
    ~SdlScreenKeyboard() override;
    SdlScreenKeyboard(const SdlScreenKeyboard&) = delete;
    SdlScreenKeyboard& operator=(const SdlScreenKeyboard&) = delete;

    [[nodiscard]] bool IsSupported() const override { return true; }
    [[nodiscard]] bool IsVisible() const override { return active_; }
    void Open(std::string_view text, const KeyboardOptions& options) override;
    [[nodiscard]] bool IsActive() const override { return active_; }
    void SetActive(bool active) override;
    [[nodiscard]] const std::string& Text() const override { return text_; }
    void SetText(std::string_view text) override { text_ = std::string(text); }
    [[nodiscard]] const KeyboardOptions& Options() const override { return options_; }

private:
    void TakeFrame();

    Input* input_;
    Subscription frameHook_;
    bool active_ = false;
    std::string text_;
    KeyboardOptions options_;
};

}  // namespace platform
