#pragma once
#include <cstddef>
#include <vector>

#include "framework/ISystemDialogService.h"

namespace testing_support {

// Keeps every dialog shown; a test then taps a button or dismisses it as the user would.
class FakeSystemDialogService final : public framework::ISystemDialogService {
public:
    void Show(const framework::MobileSystemDialog& dialog) override { shown.push_back(dialog); }

    void Tap(std::size_t dialog, std::size_t button) const { shown.at(dialog).Buttons().at(button).Action(); }
    void Dismiss(std::size_t dialog) const { shown.at(dialog).Dismiss(); }

    std::vector<framework::MobileSystemDialog> shown;
};

}  // namespace testing_support
