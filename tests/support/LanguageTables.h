#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/ILocalizationController.h"
#include "platform/World.h"

namespace testing_support {

// A language controller over text tables per language that a test fills: "ar" reads right to left, the
// localized templates are the world's, and each change is counted and announced as the real one does.
class LanguageTables final : public framework::ILocalizationController {
public:
    explicit LanguageTables(platform::World& world) : world_(world) {}

    LocalizationChangeEvent& OnLocalizationChange() override { return changed_; }
    std::string DefaultLanguageCode() const override { return "en"; }
    std::string CurrentRawLanguageCode() const override { return code; }
    std::string CurrentLanguageCode() const override { return code; }
    bool IsArabic() const override { return code == "ar"; }
    std::string GetLanguageCode() const override { return code; }
    void LocalizationChange(std::string_view newCode, bool) override {
        code = std::string(newCode);
        ++changes;
        changed_.Raise(code);
    }
    bool HasText(std::string_view key) const override { return !GetText(key).empty(); }
    std::string GetText(std::string_view key) const override {
        auto table = texts.find(code);
        if (table == texts.end()) return {};
        auto it = table->second.find(std::string(key));
        return it == table->second.end() ? std::string() : it->second;
    }
    std::optional<std::string> GetLocalizedTemplate(std::string_view key) const override {
        std::string path = "Localization/Prefabs/" + code + "/" + std::string(key);
        if (world_.HasPrefab(path)) return path;
        return std::nullopt;
    }

    // Language code -> key -> text.
    std::map<std::string, std::map<std::string, std::string>> texts;
    std::string code = "en";
    int changes = 0;

private:
    platform::World& world_;
    LocalizationChangeEvent changed_;
};

}  // namespace testing_support
