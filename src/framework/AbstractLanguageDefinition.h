#pragma once
#include <string>
#include <string_view>

namespace platform {
class ILocaleProvider;
}

namespace framework {

// Resolves the device's language against a list of codes. The locale is read at every call.
class AbstractLanguageDefinition {
public:
    // The provider must outlive the definition.
    explicit AbstractLanguageDefinition(const platform::ILocaleProvider& locale) : _locale(locale) {}
    virtual ~AbstractLanguageDefinition() = default;

    [[nodiscard]] virtual std::string DefaultLanguageCode() const = 0;
    [[nodiscard]] virtual bool IsLanguageSupported(std::string_view code) const = 0;
    // The device's language with its region ("es-mx"): lower case, "_" as "-", "es-us" read as "es-mx".
    [[nodiscard]] virtual std::string GetLanguageWithDialect() const;
    // The device's language alone ("es"): lower case, "iw" read as "he".
    [[nodiscard]] virtual std::string GetLanguage() const;

    // The dialect when supported, else the language when supported, else the default code.
    [[nodiscard]] std::string GetLanguageCode() const;

private:
    const platform::ILocaleProvider& _locale;
};

}  // namespace framework
