#pragma once
#include <cstddef>
#include <vector>

#include "framework/ISystemDialogService.h"

namespace testing_support {

// Keeps every dialog shown; a test then taps a button or dismisses it as the user would.
class FakeSystemDialogService final : public framework::ISystemDialogService {
public:
    bool Show(const framework::MobileSystemDialog& dialog) override {
        if (failing) return false;
        shown.push_back(dialog);
        return true;
    }

    void Tap(std::size_t dialog, std::size_t button) const { shown.at(dialog).Buttons().at(button).Action(); }
    void Dismiss(std::size_t dialog) const { shown.at(dialog).Dismiss(); }

    std::vector<framework::MobileSystemDialog> shown;
    // Refuses every dialog, as a platform without alerts would.
    bool failing = false;
};

}  // namespace testing_support
