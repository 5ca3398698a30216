#pragma once
#include "framework/ITextInput.h"
#include "platform/Handle.h"

namespace framework {

// The focus bookkeeping shared by the keyboard services.
class AbstractTextInput : public ITextInput {
public:
    [[nodiscard]] platform::Event<const std::string&>& OnInput() override { return onInput_; }
    [[nodiscard]] FieldEvent& OnActivate() override { return onActivate_; }
    [[nodiscard]] FieldEvent& OnDeactivate() override { return onDeactivate_; }

    // The focused field (if any) is told it lost the focus; the new field gets it and is told so; the start
    // text becomes the service's text. A none field leaves no field focused.
    void StartInput(AbstactTextInputListener* field, const std::string& startText, platform::KeyboardType keyboardType) override;
    void StopInput() override;
    void SetText(const std::string& text) override { _text = text; }
    [[nodiscard]] AbstactTextInputListener* Focused() const override { return _currentTextInputListener.Get(); }

    // The text as the service last saw or was told it.
    [[nodiscard]] const std::string& Text() const { return _text; }

protected:
    std::string _text;

private:
    platform::Event<const std::string&> onInput_;
    FieldEvent onActivate_;
    FieldEvent onDeactivate_;
    platform::Handle<AbstactTextInputListener> _currentTextInputListener;
};

}  // namespace framework
