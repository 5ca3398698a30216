#pragma once
#include <string>

namespace framework {

// Something with a name and a version to show (an analytics back-end, an ad adapter).
class IVersionHolder {
public:
    virtual ~IVersionHolder() = default;
    [[nodiscard]] virtual std::string Name() const = 0;
    [[nodiscard]] virtual std::string Version() const = 0;
};

}  // namespace framework
