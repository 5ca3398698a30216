#pragma once
// Placeholder actions that scene data may wire to interface items where a build draws stand-in ads; they act
// only while Consts::IsDummyEnabled is on, which it never is, so they do nothing.

#include <stdexcept>

#include "platform/Component.h"
#include "pymo/ads/MediationSettings.h"

namespace pymo::mediation {

class DummyAdsActions final : public platform::Component {
public:
    void BannerClick() { NotImplemented(); }
    void InterstitialClick() { NotImplemented(); }

private:
    static void NotImplemented() {
        if constexpr (Consts::IsDummyEnabled) throw std::logic_error("stand-in ads have no action");
    }
};

}  // namespace pymo::mediation
