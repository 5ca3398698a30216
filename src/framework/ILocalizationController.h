#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/Event.h"

namespace framework {

// The interface language: texts by key, the current code, right-to-left, and the language-change event.
class ILocalizationController {
public:
    // Handlers get the new language code; they run inside LocalizationChange, in subscription order.
    using LocalizationChangeEvent = platform::Event<const std::string&>;

    virtual ~ILocalizationController() = default;

    [[nodiscard]] virtual LocalizationChangeEvent& OnLocalizationChange() = 0;

    // The shipped settings' default code.
    [[nodiscard]] virtual std::string DefaultLanguageCode() const = 0;
    // The code sent to servers: one of a fixed list of codes, never empty.
    [[nodiscard]] virtual std::string CurrentRawLanguageCode() const = 0;
    // The code of the loaded text table.
    [[nodiscard]] virtual std::string CurrentLanguageCode() const = 0;
    // "ar" and "fa-ir" are written right to left.
    [[nodiscard]] virtual bool IsArabic() const = 0;
    // The device's language against the supported list, whatever the current language is.
    [[nodiscard]] virtual std::string GetLanguageCode() const = 0;
    // Switches (and announces) the language, also when it is the current one; an unsupported code becomes
    // the detected one. isManual: the user chose it.
    virtual void LocalizationChange(std::string_view code, bool isManual) = 0;
    [[nodiscard]] virtual bool HasText(std::string_view key) const = 0;
    // "" when the key is missing or its text is empty (both logged).
    [[nodiscard]] virtual std::string GetText(std::string_view key) const = 0;
    // The path of the registered object template "Localization/Prefabs/{code}/{key}" for the current code,
    // to be instantiated through the container; none (logged) when there is no such template.
    [[nodiscard]] virtual std::optional<std::string> GetLocalizedTemplate(std::string_view key) const = 0;
};

}  // namespace framework
