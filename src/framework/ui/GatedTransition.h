#pragma once
// The way out of the app that every outbound button, the rate flow and the feedback mail take: the
// parental gate in the app's show mode (run at once when no gate is bound).

#include <functional>

namespace platform {
class Container;
}

namespace framework {

class IParentalControl;
struct ParentalControlSettings;

class GatedTransition {
public:
    void Inject(platform::Container& container);
    void Pass(std::function<void()> transition) const;

    [[nodiscard]] IParentalControl* Gate() const { return gate_; }

private:
    IParentalControl* gate_ = nullptr;
    const ParentalControlSettings* settings_ = nullptr;
};

}  // namespace framework
