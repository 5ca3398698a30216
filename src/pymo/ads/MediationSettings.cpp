/*
 * Holds the waterfall settings of the three formats in one table, built on first use and shared by
 * reference.
 */
#include "pymo/ads/MediationSettings.h"

namespace pymo::mediation {

const std::map<AdType, MediationWaterfallSettings>& MediationSettings::WaterfallsSettings() {
    static const std::map<AdType, MediationWaterfallSettings> settings = {
        {AdType::Banner, {2, true}},
        {AdType::Interstitial, {2, true}},
        {AdType::Rewarded, {2, true}},
    };
    return settings;
}

}  // namespace pymo::mediation
