#pragma once

namespace pymo::mediation {

// The platform's advertising-id request. Nothing calls it.
class INativeAdsService {
public:
    virtual ~INativeAdsService() = default;
    virtual void RequestIdfa() = 0;
};

// The request that this platform has no use for.
class AmtNativeAdsService final : public INativeAdsService {
public:
    void RequestIdfa() override {}
};

}  // namespace pymo::mediation
