#pragma once
// The banner rotation's pause, as the cross-promotion's big icon uses it: paused while the gift screen is
// up, resumed when it closes. Only what the cross-promotion calls is declared here.

namespace pymo::mediation {

class AdvertismentBannerPause {
public:
    virtual ~AdvertismentBannerPause() = default;
    virtual void Pause() {}
    virtual void Resume() {}
    [[nodiscard]] virtual bool Paused() const { return false; }
};

class AdvertismentBannerController {
public:
    virtual ~AdvertismentBannerController() = default;
    [[nodiscard]] virtual AdvertismentBannerPause* BannerPause() { return nullptr; }
};

}  // namespace pymo::mediation
