/*
 * Finds what a cross-promotion unit displays and passes it to the canvas. Show tries the
 * downloaded record and cached media of the requested app and falls through to ShowPreCached
 * whenever a piece is missing; that one reads the shipped record and media. Both call SetCurrent
 * just before the canvas, so the store address and package id read later belong to the app on
 * screen. The format classes differ in GetAdType, which selects paths, extension and media kind.
 */
#include "pymo/crosspromo/CrosspromoAdTypes.h"

#include "framework/FileManager.h"
#include "framework/ILocalizationController.h"
#include "platform/Container.h"
#include "platform/ResourceStore.h"
#include "platform/Texture.h"
#include "pymo/LoadPaths.h"
#include "pymo/LocalizationChoice.h"
#include "pymo/PymoDataHolder.h"
#include "pymo/PymoUtils.h"
#include "pymo/RecordText.h"
#include "pymo/crosspromo/CrosspromoAdsViewController.h"
#include "pymo/crosspromo/CrosspromoLoadManager.h"

namespace pymo::crosspromo {

// The localization controller and data holder are required and used unchecked later. The other
// three may be null, and the code tests them at each use.
void AbstractCrosspromoAdType::Inject(platform::Container& container) {
    _container = &container;
    _localizationController = &container.Resolve<framework::ILocalizationController>();
    _pymoDataHolder = &container.Resolve<PymoDataHolder>();
    _crosspromoLoadManager = container.TryResolve<CrosspromoLoadManager>();
    _fileManager = container.TryResolve<framework::FileManager>();
    _resources = container.TryResolve<platform::ResourceStore>();
}

CrosspromoAdsViewController* AbstractCrosspromoAdType::Canvas() const {
    // Made on first use: the canvas is an overlay of its own template.
    return _container ? _container->TryResolve<CrosspromoAdsViewController>() : nullptr;
}

std::string AbstractCrosspromoAdType::Extension() const {
    return std::string(GetAdType() == AdType::Rewarded ? LoaderConsts::Mp4Extension : LoaderConsts::PngExtension);
}

std::string AbstractCrosspromoAdType::GetUrl(const std::string& bundleId) const {
    std::string category;
    // Without platform data the category stays empty and the path is still built.
    if (auto platformData = _pymoDataHolder->GetPlatformData()) category = Utils::GetCategoryId(platformData->CategoriesData, bundleId);
    return LoadPaths::GetCrosspromoResourceUrl(_pymoDataHolder->GetPlatform(), category, bundleId, GetAdType(),
                                               _localizationController->CurrentRawLanguageCode(), Extension());
}

void AbstractCrosspromoAdType::Show(MediationNetwork network, const std::string& bundleId) {
    auto* canvas = Canvas();
    auto record = _crosspromoLoadManager ? _crosspromoLoadManager->GetAppInfo(bundleId) : nullptr;
    // SetCurrent receives its own copy of the chosen entry, so nothing kept after this call
    // depends on this pointer.
    const AppLocalization* localization =
        record && record->AppLocalizationData ? ChooseLocalization(*record->AppLocalizationData, _localizationController->CurrentRawLanguageCode())
                                              : nullptr;
    if (!canvas || !localization || !_crosspromoLoadManager) {
        ShowPreCached(network);
        return;
    }
    auto& manager = *_crosspromoLoadManager;
    // Cache paths use the language of the chosen entry, not the current one. If the choice falls
    // on an entry with another code, the media are looked up under that code.
    const std::string& language = localization->LanguageCode;
    if (GetAdType() == AdType::Rewarded) {
        const std::string icon = LoadPaths::GetCrosspromoIconCachePath(bundleId, CrosspromoIconType::Big);
        const std::string video = LoadPaths::GetCrosspromoVideoCachePath(bundleId, language);
        // A rewarded unit needs both files. If either is absent, or fails to load or resolve
        // below, control drops to ShowPreCached at the end.
        if (manager.IsResourceLoaded(icon) && manager.IsResourceLoaded(video)) {
            auto videoFile = _fileManager ? _fileManager->GetFileFullPath(video) : std::nullopt;
            if (auto picture = manager.LoadSprite(icon); picture && videoFile) {
                SetCurrent(record, bundleId, *localization);
                // The flag after the picture is true here, with a full file path for the video;
                // the shipped variant passes false with a resource path.
                canvas->Show(AdType::Rewarded, network, {network, std::move(picture), true, videoFile->string(), localization->IconDesciption});
                return;
            }
        }
    } else {
        const std::string image = LoadPaths::GetCrosspromoImageCachePath(bundleId, GetAdType(), language);
        if (manager.IsResourceLoaded(image)) {
            if (auto picture = manager.LoadSprite(image)) {
                SetCurrent(record, bundleId, *localization);
                canvas->Show(GetAdType(), network, {network, std::move(picture), false, {}, {}});
                return;
            }
        }
    }
    ShowPreCached(network);
}

// Returns null for a missing store, a missing file and a texture that loads empty, so callers have
// a single failure to test.
std::shared_ptr<platform::Texture> AbstractCrosspromoAdType::ShippedPicture(const std::string& resourcePath) const {
    if (!_resources) return nullptr;
    auto file = _resources->FilePath(resourcePath);
    if (!file) return nullptr;
    auto texture = platform::Texture::Load(*file);
    return texture && !texture->Empty() ? texture : nullptr;
}

void AbstractCrosspromoAdType::ShowPreCached(MediationNetwork network) {
    // Only back-fill units may use shipped media; for any other network the failed Show ends here
    // with nothing displayed.
    if (network != MediationNetwork::CrosspromoBackFill || !_resources) return;
    auto* canvas = Canvas();
    if (!canvas) return;
    const Platform platform = _pymoDataHolder->GetPlatform();
    auto text = _resources->LoadText(LoadPaths::BackFillPreCacheAppInfoPath.GetResourcesPath(platform));
    if (!text) return;
    auto read = ReadRecordText<AppInfoData>(*text);
    // A shipped record without its default texts shows nothing rather than an app it cannot describe.
    if (!read.record || !read.record->AppLocalizationData || !read.record->AppLocalizationData->Default) return;
    auto record = std::make_shared<const AppInfoData>(std::move(*read.record));
    // The id is empty when the shipped record has no common info; the unit still shows, but has no
    // store address either.
    const std::string shippedId = record->CommonInfo ? record->CommonInfo->BundleId : std::string();
    if (GetAdType() == AdType::Rewarded) {
        // Has to precede the canvas call, whose arguments read the description through
        // `_currentAppLocalization`. The picture may be null here: a rewarded unit still shows
        // with its video.
        SetCurrent(record, shippedId, *record->AppLocalizationData->Default);
        canvas->Show(AdType::Rewarded, network,
                     {network, ShippedPicture(LoadPaths::GetCrosspromoIconPreCachePath(platform, "")), false,
                      LoadPaths::GetCrosspromoResourcePreCachePath(platform, AdType::Rewarded, ""), _currentAppLocalization->IconDesciption});
        return;
    }
    auto picture = ShippedPicture(LoadPaths::GetCrosspromoResourcePreCachePath(platform, GetAdType(), ""));
    // Leaves before SetCurrent, so the app shown earlier stays the current one when nothing new
    // appears.
    if (!picture) return;
    // `record` is copied, not moved, because the third argument reads through it in the same call
    // and the order of evaluation is not fixed.
    SetCurrent(record, shippedId, *record->AppLocalizationData->Default);
    canvas->Show(GetAdType(), network, {network, std::move(picture), false, {}, {}});
}

std::string AbstractCrosspromoAdType::GetCurrentAppInfoTransitionUrl() const {
    return _currentAppInfoData && _currentAppInfoData->CommonInfo ? _currentAppInfoData->CommonInfo->StoreUrl : std::string();
}

std::string AbstractCrosspromoAdType::GetCurrentAppInfoBundleId() const { return _currentAppInfoData ? _currentBundleId : std::string(); }

// Replaces all three fields together, so record, id and texts never describe different apps.
void AbstractCrosspromoAdType::SetCurrent(std::shared_ptr<const AppInfoData> record, std::string bundleId, AppLocalization localization) {
    _currentAppInfoData = std::move(record);
    _currentBundleId = std::move(bundleId);
    _currentAppLocalization = std::move(localization);
}

void CrosspromoBanner::Hide() {
    if (auto* canvas = Canvas()) canvas->Hide(AdType::Banner);
}

// The pause is not remembered here; without a canvas the call is simply dropped.
void CrosspromoBanner::Pause(bool status) {
    if (auto* canvas = Canvas()) canvas->SetBannerPause(status);
}

}  // namespace pymo::crosspromo
