/*
 * Gives each enum a table of value and name pairs through a specialization of
 * platform::EnumTraits, which is what reading and writing by name relies on. Enum and table are
 * separate lists that nothing here checks against each other, so a new member has to be added to
 * both.
 */
#pragma once
// The enums that the services SDK's records carry. In JSON they are read by name or by number; a name that
// is no member (one a newer server added) reads as member 0, Unknown. They are written as their names.

#include <cstdint>

#include "framework/IMonetizationController.h"
#include "platform/EnumNames.h"

namespace pymo {

// The numbers are written out because JSON may carry them: renumbering a member would change the
// meaning of data already stored or sent.
enum class Platform : std::int32_t { Unknown = 0, Android = 1, iOS = 2 };

enum class AdType : std::int32_t { Unknown = 0, Banner = 1, Interstitial = 2, Rewarded = 3 };

// The values are not contiguous: 4 to 9 have no member, so a value cannot serve as an index into
// the nine-row table below.
enum class MediationNetwork : std::int32_t {
    Unknown = 0,
    CrosspromoBackFill = 1,
    CrosspromoFeatured = 2,
    BlockNet = 10,
    AdUnitNet = 11,
    PlacementNet = 12,
    InstanceNet = 13,
    TokenNet = 14,
    ReserveNet = 15,
};

enum class CrosspromoIconType : std::int32_t { Unknown = 0, Small = 1, Big = 2, WinPopup = 3 };

// Declared with the framework's hook, which the developer tools read.
using MonetizationType = framework::MonetizationType;

}  // namespace pymo

// The specializations stand at global scope because one for a template of namespace platform
// cannot be declared inside pymo. Code that uses the names has to see them first, hence their
// place beside the enums.
template <>
struct platform::EnumTraits<pymo::Platform> {
    static constexpr EnumMember<pymo::Platform> members[] = {
        {pymo::Platform::Unknown, "Unknown"}, {pymo::Platform::Android, "Android"}, {pymo::Platform::iOS, "iOS"}};
};

template <>
struct platform::EnumTraits<pymo::AdType> {
    static constexpr EnumMember<pymo::AdType> members[] = {{pymo::AdType::Unknown, "Unknown"},
                                                           {pymo::AdType::Banner, "Banner"},
                                                           {pymo::AdType::Interstitial, "Interstitial"},
                                                           {pymo::AdType::Rewarded, "Rewarded"}};
};

template <>
struct platform::EnumTraits<pymo::MediationNetwork> {
    // One row for each member, the strings spelled as the members are. The number 12 and the name
    // "PlacementNet" thus stand for the same network.
    static constexpr EnumMember<pymo::MediationNetwork> members[] = {
        {pymo::MediationNetwork::Unknown, "Unknown"},
        {pymo::MediationNetwork::CrosspromoBackFill, "CrosspromoBackFill"},
        {pymo::MediationNetwork::CrosspromoFeatured, "CrosspromoFeatured"},
        {pymo::MediationNetwork::BlockNet, "BlockNet"},
        {pymo::MediationNetwork::AdUnitNet, "AdUnitNet"},
        {pymo::MediationNetwork::PlacementNet, "PlacementNet"},
        {pymo::MediationNetwork::InstanceNet, "InstanceNet"},
        {pymo::MediationNetwork::TokenNet, "TokenNet"},
        {pymo::MediationNetwork::ReserveNet, "ReserveNet"}};
};

template <>
struct platform::EnumTraits<pymo::CrosspromoIconType> {
    // Changing a string here changes what is written to JSON, even when the enum member keeps its
    // own name.
    static constexpr EnumMember<pymo::CrosspromoIconType> members[] = {{pymo::CrosspromoIconType::Unknown, "Unknown"},
                                                                       {pymo::CrosspromoIconType::Small, "Small"},
                                                                       {pymo::CrosspromoIconType::Big, "Big"},
                                                                       {pymo::CrosspromoIconType::WinPopup, "WinPopup"}};
};
