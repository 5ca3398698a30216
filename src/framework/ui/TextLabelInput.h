#pragma once
#include "framework/ui/AbstactTextInputListener.h"

namespace platform {
class TextLabel;
}

namespace framework {

// A text field that shows its text in a label.
class TextLabelInput : public AbstactTextInputListener {
public:
    void SetInputField(platform::TextLabel* label) { _inputField = label; }
    [[nodiscard]] platform::TextLabel* InputField() const { return _inputField; }

protected:
    void SetText(const std::string& text) override;

private:
    platform::TextLabel* _inputField = nullptr;
};

// The typed-age field: at most two digits, without a leading zero ("a1b2c3" gives "12", "05" gives "5",
// "007" gives "07", a lone "0" stays).
class TextLabelAgeInput : public TextLabelInput {
public:
    [[nodiscard]] static std::string FilterAge(const std::string& text);

protected:
    [[nodiscard]] std::string FilterText(const std::string& text) override { return FilterAge(text); }
};

}  // namespace framework
