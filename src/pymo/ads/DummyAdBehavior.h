#pragma once
// An ad provider that offers nothing, for builds without mediation: nothing is ever available and no event
// is ever raised. No installer binds it.

#include "pymo/ads/IAdBehavior.h"

namespace pymo::mediation {

class DummyAdBehavior final : public AdBehaviorEvents {
public:
    [[nodiscard]] bool Initiated() const override { return false; }
    void Init() override {}
    [[nodiscard]] bool IsAvailable(AdType) const override { return false; }
    void Show(AdType, const std::string&) override {}
    void Hide(AdType) override {}
    void SetBannerPause(bool) override {}
};

}  // namespace pymo::mediation
