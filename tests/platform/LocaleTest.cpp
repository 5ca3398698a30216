#include "platform/Locale.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

namespace {

using platform::DeviceLocale;
using platform::ParseLocaleName;

struct LocaleNameCase {
    const char* name;
    std::optional<DeviceLocale> expected;
};

TEST(LocaleTest, ReadsPosixAndTagLocaleNames) {
    const LocaleNameCase cases[] = {
        {"es_US.UTF-8", DeviceLocale{"es", "US"}},
        {"de_DE@euro", DeviceLocale{"de", "DE"}},
        {"pt-BR", DeviceLocale{"pt", "BR"}},
        {"zh_HK", DeviceLocale{"zh", "HK"}},
        {"ru", DeviceLocale{"ru", ""}},
        {"ru.UTF-8", DeviceLocale{"ru", ""}},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"_US", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseLocaleName(c.name), c.expected) << c.name;
}

TEST(LocaleTest, IdentifierJoinsLanguageAndRegionAsTheSystemWritesThem) {
    EXPECT_EQ((DeviceLocale{"es", "US"}).Identifier(), "es_US");
    EXPECT_EQ((DeviceLocale{"ru", ""}).Identifier(), "ru");
    EXPECT_EQ(DeviceLocale{}.Identifier(), "");
}

TEST(LocaleTest, FixedProviderTakesALanguageCodeFromTheCommandLine) {
    EXPECT_EQ(platform::FixedLocaleProvider("pt-br").GetDeviceLocale(), (DeviceLocale{"pt", "br"}));
    EXPECT_EQ(platform::FixedLocaleProvider("ar").GetDeviceLocale(), (DeviceLocale{"ar", ""}));
    EXPECT_EQ(platform::FixedLocaleProvider("C").GetDeviceLocale(), DeviceLocale{});
}

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char* name, const char* value) {
        for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* old = ::getenv(variable)) old_[variable] = old;
            ::unsetenv(variable);
        }
        ::setenv(name, value, 1);
    }
    ~LocaleEnvironment() {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) ::unsetenv(name);
        for (const auto& [name, value] : old_) ::setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::map<std::string, std::string> old_;
};

TEST(LocaleTest, SystemProviderReadsTheUsersLocale) {
    {
        LocaleEnvironment env("LC_ALL", "pt_BR.UTF-8");
        EXPECT_EQ(platform::SystemLocaleProvider().GetDeviceLocale(), (DeviceLocale{"pt", "BR"}));
    }
    {
        LocaleEnvironment env("LANG", "C.UTF-8");
        EXPECT_EQ(platform::SystemLocaleProvider().GetDeviceLocale(), DeviceLocale{});
    }
}

}  // namespace
