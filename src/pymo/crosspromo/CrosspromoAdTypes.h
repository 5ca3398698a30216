#pragma once
// One object per ad format through which every cross-promotion unit shows: it finds the promoted app's
// record and cached media and hands them to the canvas, or, for back-fill units, the record and media
// shipped with the app when the downloaded ones are not there. It remembers the app it showed last, whose
// store address a click opens.

#include <memory>
#include <optional>
#include <string>

#include "pymo/PymoRecords.h"

namespace framework {
class FileManager;
class ILocalizationController;
}  // namespace framework

namespace platform {
class Container;
class ResourceStore;
class Texture;
}  // namespace platform

namespace pymo {
class PymoDataHolder;
}

namespace pymo::crosspromo {

class CrosspromoAdsViewController;
class CrosspromoLoadManager;

class AbstractCrosspromoAdType {
public:
    virtual ~AbstractCrosspromoAdType() = default;
    void Inject(platform::Container& container);

    [[nodiscard]] virtual AdType GetAdType() const = 0;
    // The media's path on the servers for the current language: its picture, or its video for rewarded.
    [[nodiscard]] virtual std::string GetUrl(const std::string& bundleId) const;

    // Shows the app with its cached media; without them (or without its record) the shipped back-fill
    // media, or for any other source nothing.
    void Show(MediationNetwork network, const std::string& bundleId);
    void ShowPreCached(MediationNetwork network);

    // The current app's store address, "" when there is none.
    [[nodiscard]] std::string GetCurrentAppInfoTransitionUrl() const;
    [[nodiscard]] std::string GetCurrentAppInfoBundleId() const;
    [[nodiscard]] const AppInfoData* CurrentAppInfo() const { return _currentAppInfoData.get(); }

protected:
    [[nodiscard]] CrosspromoAdsViewController* Canvas() const;
    [[nodiscard]] std::string Extension() const;
    [[nodiscard]] std::shared_ptr<platform::Texture> ShippedPicture(const std::string& resourcePath) const;
    void SetCurrent(std::shared_ptr<const AppInfoData> record, std::string bundleId, AppLocalization localization);

    framework::ILocalizationController* _localizationController = nullptr;
    PymoDataHolder* _pymoDataHolder = nullptr;
    CrosspromoLoadManager* _crosspromoLoadManager = nullptr;
    platform::Container* _container = nullptr;
    const framework::FileManager* _fileManager = nullptr;
    const platform::ResourceStore* _resources = nullptr;

    std::shared_ptr<const AppInfoData> _currentAppInfoData;
    // The package id the record was asked for (the record's own may differ).
    std::string _currentBundleId;
    std::optional<AppLocalization> _currentAppLocalization;
};

class CrosspromoBanner final : public AbstractCrosspromoAdType {
public:
    [[nodiscard]] AdType GetAdType() const override { return AdType::Banner; }
    void Hide();
    void Pause(bool status);
};

class CrosspromoInterstitial final : public AbstractCrosspromoAdType {
public:
    [[nodiscard]] AdType GetAdType() const override { return AdType::Interstitial; }
};

class CrosspromoRewarded final : public AbstractCrosspromoAdType {
public:
    [[nodiscard]] AdType GetAdType() const override { return AdType::Rewarded; }
};

}  // namespace pymo::crosspromo
