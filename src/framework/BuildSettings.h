#pragma once
// The constant settings of the build, injected where they are read. This build is Freemium, shows no ads
// and unlocks everything.

#include "platform/EnumNames.h"

namespace framework {

enum class BuildType { Freemium = 0, Premium = 1, AdsOnly = 2 };

struct BuildSettings {
    BuildType buildType = BuildType::Freemium;
    bool adsEnabled = false;
    bool isUnlockAll = true;
};

}  // namespace framework

template <>
struct platform::EnumTraits<framework::BuildType> {
    static constexpr platform::EnumMember<framework::BuildType> members[] = {
        {framework::BuildType::Freemium, "Freemium"},
        {framework::BuildType::Premium, "Premium"},
        {framework::BuildType::AdsOnly, "AdsOnly"},
    };
};
