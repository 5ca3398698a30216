#pragma once

namespace framework {

// The scene's cross-promotion icon: shows itself when it has something to show.
class ICrosspromoIconButton {
public:
    virtual ~ICrosspromoIconButton() = default;
    virtual void CheckForShow() = 0;
};

}  // namespace framework
