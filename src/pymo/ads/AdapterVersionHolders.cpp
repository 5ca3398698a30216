/*
 * Names each holder by the text of its MediationNetwork value, so the name follows the enum;
 * PlacementNet's version is read from its library's constant, while the other two are fixed texts
 * in the header.
 */
#include "pymo/ads/AdapterVersionHolders.h"

#include "platform/EnumNames.h"
#include "pymo/PymoEnums.h"
#include "pymo/ads/sdk/PlacementNetSdk.h"

namespace pymo::mediation {

std::string AdUnitNetAdapterVersionHolder::Name() const { return platform::EnumToString(MediationNetwork::AdUnitNet); }

std::string PlacementNetAdapterVersionHolder::Name() const { return platform::EnumToString(MediationNetwork::PlacementNet); }

std::string PlacementNetAdapterVersionHolder::Version() const { return std::string(adsdk::placementnet::PlacementNetAds::kVersion); }

std::string InstanceNetAdapterVersionHolder::Name() const { return platform::EnumToString(MediationNetwork::InstanceNet); }

}  // namespace pymo::mediation
