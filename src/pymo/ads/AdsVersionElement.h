#pragma once
// A scene element that belongs only to versions that show ads: it removes itself when the build unlocks
// everything or shows no ads.

#include "platform/Component.h"

namespace pymo {
struct BuildSettings;
}

namespace pymo::mediation {

class AdsVersionElement final : public platform::Component {
public:
    void Inject(platform::Container& container) override;

protected:
    void Start() override;

private:
    // Absent where the SDK was not installed: that build shows no ads.
    const pymo::BuildSettings* _buildSettings = nullptr;
};

}  // namespace pymo::mediation
