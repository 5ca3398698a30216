/*
 * Turns the server's mediation data into live objects in two stages: first the network adapters,
 * then the zones that refer to them. A network gets an adapter when its keys pass the checks, the
 * app record's switch lets it through and its class name is found in the build. Zones are built
 * just for networks that have an adapter at that moment, so CreateAdapters has to run before an ad
 * type is made, or its zone list comes out empty. The adapter table is the state that both stages
 * share.
 */
#include "pymo/ads/MediationFactory.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "framework/DebugServiceTagConsts.h"
#include "framework/IDebugService.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "platform/EnumNames.h"
#include "platform/World.h"
#include "pymo/PymoController.h"
#include "pymo/PymoDataHolder.h"
#include "pymo/ads/AbstractMediationNetworkAdapter.h"
#include "pymo/ads/AdaptersData.h"
#include "pymo/ads/MediationAds.h"
#include "pymo/ads/MediationClasses.h"
#include "pymo/ads/MediationSettings.h"

namespace pymo::mediation {

namespace {

// An empty string counts as blank too, since all_of is true over an empty range. Taking the
// character as unsigned keeps isspace defined for bytes above 127, which a signed char would pass
// as negative values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The record is tested before its AppId is read, so a missing record turns the network off just as
// a blank id does.
template <class Data>
bool HasAppId(const std::optional<Data>& data) {
    return data && !IsBlank(data->AppId);
}

}  // namespace

bool MediationFactoryChecker::CheckAdapterStatus(const PymoDataHolder& holder, MediationNetwork network) {
    // Cross-promotion needs no keys, so these two pass even while no mediation data has been
    // published.
    if (network == MediationNetwork::CrosspromoBackFill || network == MediationNetwork::CrosspromoFeatured) return true;
    const auto data = holder.GetMediationData();
    if (!data || !data->AdaptersData) return false;
    const auto& adapters = *data->AdaptersData;
    switch (network) {
        case MediationNetwork::AdUnitNet:
            return HasAppId(adapters.AdUnitNetAdapterData);
        case MediationNetwork::PlacementNet:
            return HasAppId(adapters.PlacementNetAdapterData);
        case MediationNetwork::InstanceNet:
            return HasAppId(adapters.InstanceNetAdapterData);
        case MediationNetwork::ReserveNet:
            return HasAppId(adapters.ReserveNetAdapterData);
        // This network is identified by two values, and one of them being blank is enough to
        // refuse it.
        case MediationNetwork::TokenNet: {
            const auto& token = adapters.TokenNetAdapterData;
            return token && !IsBlank(token->PublisherId) && !IsBlank(token->SecurityToken);
        }
        default:
            return false;  // network 10 included: no rule enables it
    }
}

bool MediationFactoryChecker::CheckZoneStatus(const MediationZoneData* zoneData) {
    if (!zoneData) return false;
    switch (zoneData->Network) {
        case MediationNetwork::CrosspromoBackFill:
        case MediationNetwork::CrosspromoFeatured:
        case MediationNetwork::TokenNet:
            return true;
        default:
            return !IsBlank(zoneData->DefaultZoneId);
    }
}

bool MediationFactoryChecker::ThirdPartyAdsEnabled(const PymoDataHolder& holder) {
    const auto appInfo = holder.GetAppInfoData();
    return appInfo && appInfo->MediationModulesStatuses && appInfo->MediationModulesStatuses->ThirdPartyAds;
}

void MediationFactory::Inject(platform::Container& container) {
    _container = &container;
    // The controller and the engine log are optional and are checked at each use; the debug
    // service and the data holder are required.
    if (auto* controller = container.TryResolve<PymoController>()) _pymoController = platform::Component::MakeHandle(*controller);
    _debugService = &container.Resolve<framework::IDebugService>();
    _pymoDataHolder = &container.Resolve<PymoDataHolder>();
    _engineLog = container.TryResolve<platform::EngineLog>();
}

// Chooses the parent afresh at each call: the controller's object if there is one, else the object
// made here earlier, else a new one. The new object is kept across scene loads, so the adapters
// under it stay too, and its handle is stored so that later adapters share it.
platform::GameObject& MediationFactory::AdaptersParent() {
    if (auto* controller = _pymoController.Get()) return controller->GetGameObject();
    if (auto* own = _ownParent.Get()) return *own;
    auto& object = _container->GetWorld().CreateObject("MediationAdapters");
    _container->GetWorld().DontDestroyOnLoad(object);
    _ownParent = object.GetHandle();
    return object;
}

void MediationFactory::CreateAdapters() {
    for (const auto& [network, className] : AdaptersData::AdaptersDictionary()) {
        // A repeated call keeps the adapters already made and adds those that the data has enabled
        // since.
        if (_adaptersDictionary.contains(network)) continue;
        if (!MediationFactoryChecker::CheckAdapterStatus(*_pymoDataHolder, network)) continue;
        const bool crosspromo = network == MediationNetwork::CrosspromoBackFill || network == MediationNetwork::CrosspromoFeatured;
        // The app-wide switch is not asked for cross-promotion: with ThirdPartyAds off, AdUnitNet
        // stops here even with a valid AppId, while CrosspromoBackFill goes on.
        if (!crosspromo && !MediationFactoryChecker::ThirdPartyAdsEnabled(*_pymoDataHolder)) continue;
        const auto* adapterClass = MediationClasses::FindAdapter(className);
        // A registered name whose class the build does not have is passed over without a log line.
        if (!adapterClass) continue;
        auto& object = AdaptersParent().CreateChild(MediationClasses::ShortName(className));
        auto& adapter = adapterClass->Create(*_container, object);
        _adaptersDictionary[network] = platform::Component::MakeHandle(adapter);
    }
}

void MediationFactory::InitAdapters() {
    // Walks the registry instead of the adapter table, because the table is a map and would give
    // the order of the network values. Networks without an adapter are passed over.
    for (const auto& [network, className] : AdaptersData::AdaptersDictionary())
        if (auto* adapter = Adapter(network)) adapter->EnsureInitialized();
}

AbstractMediationNetworkAdapter* MediationFactory::Adapter(MediationNetwork network) const {
    auto found = _adaptersDictionary.find(network);
    return found != _adaptersDictionary.end() ? found->second.Get() : nullptr;
}

// The zones are settled here, from the adapters present now; an adapter made later adds nothing to
// an ad type that already exists. The same holds for the other two formats, which differ in class
// and timeout.
std::shared_ptr<MediationBanner> MediationFactory::CreateMediationBanner(const MediationAdTypeData& data) {
    return _container->Instantiate<MediationBanner>(CreateZones(data), Consts::BannerTimeout);
}

std::shared_ptr<MediationInterstitial> MediationFactory::CreateMediationInterstitial(const MediationAdTypeData& data) {
    return _container->Instantiate<MediationInterstitial>(CreateZones(data), Consts::InterstitialTimeout);
}

std::shared_ptr<MediationReward> MediationFactory::CreateMediationReward(const MediationAdTypeData& data) {
    return _container->Instantiate<MediationReward>(CreateZones(data), Consts::RewardTimeout);
}

std::shared_ptr<const ZoneList> MediationFactory::CreateZones(const MediationAdTypeData& data) {
    auto zones = std::make_shared<ZoneList>();
    for (const auto& zoneData : data.ZonesData) {
        // Three entries of which the second has a network without an adapter give a list of two,
        // the first and the third, in that order.
        if (!Adapter(zoneData.Network) || !MediationFactoryChecker::CheckZoneStatus(&zoneData)) continue;
        if (auto zone = CreateAdZone(zoneData, data.AdType)) zones->push_back(std::move(zone));
    }
    return zones;
}

// Looks the adapter up again because this method can also be called directly, without the filter
// in CreateZones.
std::shared_ptr<IAdsZone> MediationFactory::CreateAdZone(const MediationZoneData& zoneData, AdType adType) {
    const auto* zoneClass = AdaptersData::GetZoneType(zoneData.Network, adType);
    auto* adapter = Adapter(zoneData.Network);
    if (!zoneClass || !adapter) {
        ThrowNotImplementedException(zoneData.Network, adType);
        return nullptr;
    }
    return zoneClass->Create(*_container, *adapter, zoneData);
}

void MediationFactory::ThrowNotImplementedException(MediationNetwork network, AdType adType) {
    _debugService->Log(fmt::format("{} not supported {} ad type!", platform::EnumToString(network), platform::EnumToString(adType)),
                       platform::Color::Red());
}

std::map<std::string, std::string> MediationFactory::GetAdaptersVersions() {
    std::map<std::string, std::string> versions;
    for (const auto& holderClass : MediationClasses::VersionHolders()) {
        if (_engineLog) _engineLog->Info(fmt::format("{}", holderClass.Name));
        // A holder class without a creator has its name logged but adds no version.
        if (!holderClass.Create) continue;
        const auto holder = holderClass.Create();
        // The key is the name the holder itself reports, so if two report the same name the later
        // version replaces the earlier one.
        versions[holder->Name()] = holder->Version();
    }
    return versions;
}

}  // namespace pymo::mediation
