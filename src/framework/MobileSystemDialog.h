#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace framework {

// One labelled button of a native dialog; a button made without an action does nothing when tapped.
class MobileSystemDialogButton {
public:
    explicit MobileSystemDialogButton(std::string buttonLabel, std::function<void()> action = {})
        : _buttonLabel(std::move(buttonLabel)), _action(std::move(action)) {}

    [[nodiscard]] const std::string& ButtonLabel() const { return _buttonLabel; }
    void Action() const {
        if (_action) _action();
    }

private:
    std::string _buttonLabel;
    std::function<void()> _action;
};

// One native dialog: read-only once made. OnDissmiss (may be empty) runs when the user closes the dialog
// without a button.
class MobileSystemDialog {
public:
    MobileSystemDialog(std::string titleText, std::string bodyText, std::vector<MobileSystemDialogButton> buttons,
                       std::function<void()> onDissmiss = {})
        : _titleText(std::move(titleText)),
          _bodyText(std::move(bodyText)),
          _buttons(std::move(buttons)),
          _onDissmiss(std::move(onDissmiss)) {}

    [[nodiscard]] const std::string& TitleText() const { return _titleText; }
    [[nodiscard]] const std::string& BodyText() const { return _bodyText; }
    // In display order.
    [[nodiscard]] const std::vector<MobileSystemDialogButton>& Buttons() const { return _buttons; }
    [[nodiscard]] const std::function<void()>& OnDissmiss() const { return _onDissmiss; }
    // Runs OnDissmiss when there is one.
    void Dismiss() const {
        if (_onDissmiss) _onDissmiss();
    }

private:
    std::string _titleText;
    std::string _bodyText;
    std::vector<MobileSystemDialogButton> _buttons;
    std::function<void()> _onDissmiss;
};

}  // namespace framework
