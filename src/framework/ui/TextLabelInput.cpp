/*
 * Writes input text into a label when one is set, and reduces a typed age to at most two digits.
 */
#include "framework/ui/TextLabelInput.h"

#include "platform/TextLabel.h"

namespace framework {

void TextLabelInput::SetText(const std::string& text) {
    if (_inputField) _inputField->SetText(text);
}

std::string TextLabelAgeInput::FilterAge(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    // Done before the cut to two digits, so "012" gives "12"; cutting first would leave "1".
    if (digits.size() > 1 && digits.front() == '0') digits.erase(0, 1);
    if (digits.size() > 2) digits.resize(2);
    return digits;
}

}  // namespace framework
