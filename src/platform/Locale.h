#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The device's preferred language as the system reports it.
struct DeviceLocale {
    std::string language;  // "es": ISO 639 code as reported (empty when the system names none)
    std::string region;    // "US": may be empty

    // "es_US", or "es" when there is no region.
    [[nodiscard]] std::string Identifier() const;
    friend bool operator==(const DeviceLocale&, const DeviceLocale&) = default;
};

// A language code as tables and packages name it: "pt_BR" and "PT-br" are both "pt-br".
[[nodiscard]] std::string NormalizedLanguageCode(std::string_view code);

// Reads a POSIX locale name ("es_US.UTF-8@euro", "pt-BR", "ru"). None for "C", "POSIX" and empty names,
// which name no language.
[[nodiscard]] std::optional<DeviceLocale> ParseLocaleName(std::string_view name);

class ILocaleProvider {
public:
    virtual ~ILocaleProvider() = default;
    // Read at every call: the user may change the system language while the app runs.
    [[nodiscard]] virtual DeviceLocale GetDeviceLocale() const = 0;
};

// The first of the user's preferred locales (SDL_GetPreferredLocales), else LC_ALL, LC_MESSAGES, LANG;
// empty when none names a language.
class SystemLocaleProvider final : public ILocaleProvider {
public:
    [[nodiscard]] DeviceLocale GetDeviceLocale() const override;
};

// Always the same locale: tests, and the command line's language that stands for the device's.
class FixedLocaleProvider final : public ILocaleProvider {
public:
    explicit FixedLocaleProvider(DeviceLocale locale) : locale_(std::move(locale)) {}
    // "pt-br", "es_US", "ru"; a name that parses to nothing gives an empty locale.
    explicit FixedLocaleProvider(std::string_view localeName);
    [[nodiscard]] DeviceLocale GetDeviceLocale() const override { return locale_; }

private:
    DeviceLocale locale_;
};

// The command line's `--lang CODE`: a language used instead of the device's. Bound by the app when given.
struct LanguageOverride {
    std::string code;
};

}  // namespace platform
