#pragma once
#include "platform/EnumNames.h"

namespace framework {

// How the app earns in the current language, as the services SDK's records set it.
enum class MonetizationType { Unknown = 0, AdsPriority = 1, CustomPriority1 = 4 };

// The monetization mode: a hook that the services SDK implements and the developer tools read and force;
// absent unless the SDK's installer runs.
class IMonetizationController {
public:
    virtual ~IMonetizationController() = default;
    [[nodiscard]] virtual framework::MonetizationType MonetizationType() const = 0;
    // Unknown clears a forced mode.
    virtual void SetForcedType(framework::MonetizationType type) = 0;
};

}  // namespace framework

template <>
struct platform::EnumTraits<framework::MonetizationType> {
    static constexpr EnumMember<framework::MonetizationType> members[] = {
        {framework::MonetizationType::Unknown, "Unknown"},
        {framework::MonetizationType::AdsPriority, "AdsPriority"},
        {framework::MonetizationType::CustomPriority1, "CustomPriority1"}};
};
