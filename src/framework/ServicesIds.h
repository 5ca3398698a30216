#pragma once
// The app's outbound addresses: its own store page, the publisher's page, the terms-of-use and privacy
// pages, the support mail address, and the web page that a store address ("market://details?id=ID") is
// opened as on the desktop. Read from the shipped resource "Configs/Links"; bound as an instance.

#include <string>
#include <string_view>

namespace platform {
class ResourceStore;
}

namespace framework {

struct ServicesIds {
    static constexpr std::string_view kResourcePath = "Configs/Links";
    static constexpr std::string_view kVotingUrlFormat = "market://details?id={0}";

    // The app's store page, from its package id.
    std::string VotingURL;
    std::string PublucherURL = "https://store.cartoonclub.example/developer";
    std::string TermOfUseUrl = "https://cartoonclub.example/terms";
    std::string PrivacyPolicyUrl = "https://cartoonclub.example/privacy";
    std::string FeedbackEmailAdress = "support@cartoonclub.example";
    // "{0}" stands for the package id.
    std::string StoreWebPage = "https://store.cartoonclub.example/app?id={0}";

    // The shipped settings; a missing resource or member keeps the defaults above.
    [[nodiscard]] static ServicesIds FromResources(const platform::ResourceStore& resources, std::string_view packageId);
};

}  // namespace framework
