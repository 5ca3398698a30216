#pragma once

namespace framework {

// Shows the gate's question somewhere (the app's gate popup, the Pymo canvas's gate view).
class IParentalControlShowMode {
public:
    virtual ~IParentalControlShowMode() = default;
    virtual void Show() = 0;
};

}  // namespace framework
