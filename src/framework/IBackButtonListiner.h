#pragma once

namespace framework {

// A view that may want the back key before anything else in the scene (the cross-promotion canvas).
class IBackButtonListiner {
public:
    virtual ~IBackButtonListiner() = default;
    // Whether it wants the back key right now.
    [[nodiscard]] virtual bool ActivateForBackButton() const = 0;
    virtual void BackButtonClick() = 0;
};

}  // namespace framework
