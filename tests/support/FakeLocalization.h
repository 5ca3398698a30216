#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "framework/ILocalizationController.h"

namespace testing_support {

// A language controller with no text tables: reports the code a test sets, and a change announces itself
// as the real controller's does.
class FakeLocalization final : public framework::ILocalizationController {
public:
    LocalizationChangeEvent& OnLocalizationChange() override { return changed; }
    std::string DefaultLanguageCode() const override { return "en"; }
    std::string CurrentRawLanguageCode() const override { return code; }
    std::string CurrentLanguageCode() const override { return code; }
    bool IsArabic() const override { return false; }
    std::string GetLanguageCode() const override { return code; }
    void LocalizationChange(std::string_view newCode, bool) override {
        code = std::string(newCode);
        changed.Raise(code);
    }
    bool HasText(std::string_view) const override { return false; }
    std::string GetText(std::string_view) const override { return {}; }
    std::optional<std::string> GetLocalizedTemplate(std::string_view) const override { return std::nullopt; }

    std::string code = "en";
    LocalizationChangeEvent changed;
};

}  // namespace testing_support
