#pragma once
// The monetization mode as the services SDK decides it, with a developer override; declared here for the
// developer tools, implemented by the SDK.

#include <cstdint>
#include <string_view>

#include "platform/EnumNames.h"

namespace framework {

enum class MonetizationType : std::int32_t { Unknown = 0, AdsPriority = 1, CustomPriority1 = 4 };

class IMonetizationController {
public:
    // The integer key of the override; 0 or absent: none.
    static constexpr std::string_view DebugMonetizationTypePrefsName = "DEBUG_MONETIZATION_TYPE";

    virtual ~IMonetizationController() = default;
    // The override when one is stored, else the mode from the records.
    [[nodiscard]] virtual framework::MonetizationType MonetizationType() const = 0;
    // Stores the override; Unknown removes it.
    virtual void SetForcedType(framework::MonetizationType type) = 0;
};

}  // namespace framework

template <>
struct platform::EnumTraits<framework::MonetizationType> {
    static constexpr EnumMember<framework::MonetizationType> members[] = {{framework::MonetizationType::Unknown, "Unknown"},
                                                                          {framework::MonetizationType::AdsPriority, "AdsPriority"},
                                                                          {framework::MonetizationType::CustomPriority1, "CustomPriority1"}};
};
