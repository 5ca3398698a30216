#pragma once
#include <string>
#include <string_view>

#include "platform/ScreenKeyboard.h"

namespace testing_support {

// The on-screen keyboard as a test drives it: the user types by setting its text and closes it.
class FakeScreenKeyboard final : public platform::IScreenKeyboard {
public:
    bool IsSupported() const override { return supported; }
    bool IsVisible() const override { return active || closing; }
    void Open(std::string_view t, const platform::KeyboardOptions& o) override {
        ++opens;
        text = std::string(t);
        options = o;
        active = true;
    }
    bool IsActive() const override { return active; }
    void SetActive(bool a) override { active = a; }
    const std::string& Text() const override { return text; }
    void SetText(std::string_view t) override { text = std::string(t); }
    const platform::KeyboardOptions& Options() const override { return options; }

    bool supported = true;
    bool active = false;
    bool closing = false;  // still on the screen while it slides away
    int opens = 0;
    std::string text;
    platform::KeyboardOptions options;
};

}  // namespace testing_support
