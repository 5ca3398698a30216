#pragma once
#include <vector>

#include "platform/EnumNames.h"

namespace framework::EnumUtil {

// The members of E in ascending order of their values read as unsigned numbers (negative members last).
template <platform::NamedEnum E>
[[nodiscard]] std::vector<E> GetValues() {
    return platform::EnumValues<E>();
}

}  // namespace framework::EnumUtil
