#pragma once
// The keyboard text service over the phone's on-screen keyboard (SDL text input on the desktop). Each tick
// it copies the keyboard's text to the focused field and notices the keyboard closing: the focus is dropped
// at the first tick after the user closed it (Enter or Escape). A field asking for the focus while the
// keyboard is open takes the keyboard over with its own text.

#include "framework/AbstractTextInput.h"

namespace platform {
class Container;
}

namespace framework {

class MobileTextInput : public AbstractTextInput {
public:
    MobileTextInput() = default;
    explicit MobileTextInput(platform::IScreenKeyboard* keyboard) : device_(keyboard) {}
    void Inject(platform::Container& container);

    void Tick() override;
    void StartInput(AbstactTextInputListener* field, const std::string& startText, platform::KeyboardType keyboardType) override;
    void StopInput() override;
    void SetText(const std::string& text) override;

private:
    // A keyboard was opened and is still active.
    [[nodiscard]] bool KeyboardState() const;

    platform::IScreenKeyboard* device_ = nullptr;
    bool _keyboard = false;
    bool _cachedKeyboardState = false;
};

}  // namespace framework
