/*
 * Builds the app's links by laying the JSON resource's values over the struct's defaults, then
 * derives the voting address from the package id, whether or not the resource loaded.
 */
#include "framework/ServicesIds.h"

#include "platform/Json.h"
#include "platform/ResourceStore.h"

namespace framework {

ServicesIds ServicesIds::FromResources(const platform::ResourceStore& resources, std::string_view packageId) {
    ServicesIds ids;
    if (auto text = resources.LoadText(kResourcePath)) {
        if (auto json = platform::json::ParseJson(*text)) {
            platform::json::Read(*json, "StoreWebPage", ids.StoreWebPage);
            platform::json::Read(*json, "PublisherPage", ids.PublucherURL);
            platform::json::Read(*json, "TermsOfUse", ids.TermOfUseUrl);
            platform::json::Read(*json, "PrivacyPolicy", ids.PrivacyPolicyUrl);
            platform::json::Read(*json, "SupportMail", ids.FeedbackEmailAdress);
        }
    }
    // Keeps the format up to "{0}" and appends the id, so text placed after the marker would be
    // dropped.
    ids.VotingURL = std::string(kVotingUrlFormat.substr(0, kVotingUrlFormat.find("{0}"))) + std::string(packageId);
    return ids;
}

}  // namespace framework
