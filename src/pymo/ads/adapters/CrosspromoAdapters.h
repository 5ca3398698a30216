#pragma once
// The maker's own cross-promotion units as two sources of the mediation: network 1 over the back-fill
// units and network 2 over the featured ones. They load nothing themselves: a zone is loaded exactly while
// its unit is ready, and showing the zone shows the unit. A zone hears of a show's events only for the
// show it started itself, so a source the server lists twice reports each show once and rewards it once.

#include "pymo/ads/AbstractAdsZone.h"
#include "pymo/ads/AbstractMediationNetworkAdapter.h"
#include "pymo/crosspromo/CrosspromoAds.h"

namespace pymo::crosspromo {
class CrosspromoController;
}

namespace pymo::mediation {

// The cross-promotion's root, when the SDK's installer has bound it.
[[nodiscard]] crosspromo::CrosspromoController* FindCrosspromoController(platform::Container& container);

class BackFillAdapter final : public AbstractMediationNetworkAdapter {
public:
    [[nodiscard]] MediationNetwork Network() const override { return MediationNetwork::CrosspromoBackFill; }
};

class FeaturedAdapter final : public AbstractMediationNetworkAdapter {
public:
    [[nodiscard]] MediationNetwork Network() const override { return MediationNetwork::CrosspromoFeatured; }
};

// Settings of the cross-promotion's look that nothing reads.
struct CrosspromoAdapterSettings {
    static constexpr float IPhoneXOffset = 45;
    static constexpr float InterstitialScaleCoef = 0.8f;
    static constexpr float BannerHeightCoef = 1;
};

template <class Adapter, class ZoneInterface>
class AbstractCrosspromoZone : public AbstractAdsZone<Adapter, ZoneInterface> {
    using Base = AbstractAdsZone<Adapter, ZoneInterface>;

public:
    using Base::Base;

    void Inject(platform::Container& container) {
        Base::Inject(container);
        _crosspromoController = FindCrosspromoController(container);
    }

    [[nodiscard]] bool IsLoaded() const override {
        auto* unit = Unit();
        return unit && unit->IsLoaded();
    }
    // At once, inside the caller's call.
    void Load() override {
        if (IsLoaded())
            this->Loaded();
        else
            this->FailedLoaded();
    }
    void Dispose() override {}
    [[nodiscard]] bool Subscribed() const { return _subscribed; }

protected:
    // The unit the zone stands for; none before the cross-promotion has started.
    [[nodiscard]] virtual crosspromo::AbstractCrosspromoAd* Unit() const = 0;
    [[nodiscard]] virtual bool GrantsReward() const { return false; }

    void Subscribe() {
        if (_subscribed) return;
        auto* unit = Unit();
        if (!unit) return;
        _subscribed = true;
        _unitEvents += unit->OnClick.Subscribe([this] {
            if (OwnsShow()) this->ReportClicked();
        });
        _unitEvents += unit->OnShow.Subscribe([this] {
            if (OwnsShow()) this->ReportShowed();
        });
        _unitEvents += unit->OnHide.Subscribe([this] {
            if (!OwnsShow()) return;
            if (GrantsReward()) this->ReportRewardReceived("");
            this->ReportClosed();
        });
    }
    void ShowUnit() {
        Subscribe();
        if (auto* unit = Unit()) unit->ShowFor(this);
    }
    [[nodiscard]] bool OwnsShow() const {
        auto* unit = Unit();
        return unit && unit->ShowOwner() == this;
    }

    crosspromo::CrosspromoController* _crosspromoController = nullptr;

private:
    bool _subscribed = false;
    platform::SubscriptionSet _unitEvents;
};

template <class Adapter>
class CrosspromoBannerZone : public AbstractCrosspromoZone<Adapter, IBannerZone> {
public:
    using AbstractCrosspromoZone<Adapter, IBannerZone>::AbstractCrosspromoZone;
    void Show() override { this->ShowUnit(); }
    void Hide() override;
    void Pause(bool status) override;
};

template <class Adapter>
class CrosspromoInterstitialZone : public AbstractCrosspromoZone<Adapter, IInterstitialZone> {
public:
    using AbstractCrosspromoZone<Adapter, IInterstitialZone>::AbstractCrosspromoZone;
    // The tag is the mediation's; the unit has no use for it.
    void Show(const std::string& /*tag*/) override { this->ShowUnit(); }
};

template <class Adapter>
class CrosspromoRewardZone : public AbstractCrosspromoZone<Adapter, IRewardZone> {
public:
    using AbstractCrosspromoZone<Adapter, IRewardZone>::AbstractCrosspromoZone;
    void Show(const std::string& /*tag*/) override { this->ShowUnit(); }

protected:
    // Every close of the unit's own show is rewarded, watched to the end or not.
    [[nodiscard]] bool GrantsReward() const override { return true; }
};

class BackFillBannerZone final : public CrosspromoBannerZone<BackFillAdapter> {
public:
    using CrosspromoBannerZone::CrosspromoBannerZone;

protected:
    [[nodiscard]] crosspromo::AbstractCrosspromoAd* Unit() const override;
};

class BackFillInterstitialZone final : public CrosspromoInterstitialZone<BackFillAdapter> {
public:
    using CrosspromoInterstitialZone::CrosspromoInterstitialZone;

protected:
    [[nodiscard]] crosspromo::AbstractCrosspromoAd* Unit() const override;
};

class BackFillRewardedZone final : public CrosspromoRewardZone<BackFillAdapter> {
public:
    using CrosspromoRewardZone::CrosspromoRewardZone;

protected:
    [[nodiscard]] crosspromo::AbstractCrosspromoAd* Unit() const override;
};

class FeaturedBannerZone final : public CrosspromoBannerZone<FeaturedAdapter> {
public:
    using CrosspromoBannerZone::CrosspromoBannerZone;
    // Follows its unit from its first load on.
    void Load() override;

protected:
    [[nodiscard]] crosspromo::AbstractCrosspromoAd* Unit() const override;
};

class FeaturedInterstitialZone final : public CrosspromoInterstitialZone<FeaturedAdapter> {
public:
    using CrosspromoInterstitialZone::CrosspromoInterstitialZone;

protected:
    [[nodiscard]] crosspromo::AbstractCrosspromoAd* Unit() const override;
};

class FeaturedRewardZone final : public CrosspromoRewardZone<FeaturedAdapter> {
public:
    using CrosspromoRewardZone::CrosspromoRewardZone;

protected:
    [[nodiscard]] crosspromo::AbstractCrosspromoAd* Unit() const override;
};

}  // namespace pymo::mediation
