#pragma once
#include <optional>
#include <string_view>

#include "framework/SerializedPrefs.h"
#include "platform/Event.h"

namespace platform {
class Container;
}

namespace framework {

// The user's age as the first-launch window stored it.
class COPPA {
public:
    static constexpr std::string_view UserAgePrefs = "USER_AGE";
    static constexpr int UnderAgeValue = 12;

    platform::Event<> OnAgeUpdate;

    void Inject(platform::Container& container);

    // Whether an age was stored at all (whatever its value).
    [[nodiscard]] bool AgeExists() const;
    // 0 when none is stored.
    [[nodiscard]] int UserAge() const;
    [[nodiscard]] bool IsUnderAge() const { return UserAge() <= UnderAgeValue; }
    void SetAge(int age);

private:
    platform::IPreferenceStore* _preferences = nullptr;
    std::optional<SerializedPrefsInt> _age;
};

}  // namespace framework
