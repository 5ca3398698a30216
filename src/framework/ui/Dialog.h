#pragma once
// The modal wrapper over the popup stack: a caller opens a question popup with ShowModal and polls
// ModalResult every 0.1 s until it is no longer None. The popup's answer buttons write the result at once,
// before the popup's close animation. A modal popup that goes without an answer (a plain close button, the
// back key, a scene change, or a popup that could not be shown at all) answers Cancel, so no poller waits
// for ever.

#include "framework/ui/PopupId.h"
#include "platform/EnumNames.h"
#include "platform/Event.h"

namespace platform {
class Container;
}

namespace framework {

enum class ModalResult { None = 0, Ok = 1, Cancel = 2 };

class PopupManager;

class Dialog {
public:
    static constexpr double kPollPeriod = 0.1;

    void Inject(platform::Container& container);

    // The answer to the last modal popup; None until it is answered. All modal callers share it.
    framework::ModalResult ModalResult = framework::ModalResult::None;
    // The last popup opened through ShowModal.
    PopupId LastWindow{};
    // Raised by CloseModal only.
    platform::Event<framework::ModalResult> OnDialogClose;

    void ShowModal(PopupId popup);
    // Answers and closes the top popup.
    void CloseModal(framework::ModalResult result);
    // What an answer button does: the answer is visible at once.
    void SetResult(framework::ModalResult result) { ModalResult = result; }

private:
    void Unanswered(PopupId popup);

    PopupManager* _popupManager = nullptr;
    bool waiting_ = false;
    platform::SubscriptionSet subscriptions_;
};

}  // namespace framework

template <>
struct platform::EnumTraits<framework::ModalResult> {
    static constexpr platform::EnumMember<framework::ModalResult> members[] = {
        {framework::ModalResult::None, "None"},
        {framework::ModalResult::Ok, "Ok"},
        {framework::ModalResult::Cancel, "Cancel"},
    };
};
