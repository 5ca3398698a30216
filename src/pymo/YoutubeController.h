#pragma once
// Opens the app's video channel, whose address the app's own record gives per language, behind the parental
// gate and an internet check.

#include <optional>
#include <string>

#include "framework/ui/GatedTransition.h"
#include "framework/ui/AbstractButton.h"

namespace framework {
class IInternetConnection;
class ILocalizationController;
}  // namespace framework
namespace platform {
class Container;
class UrlOpener;
}  // namespace platform

namespace pymo {

class PymoDataHolder;

class YoutubeController {
public:
    void Inject(platform::Container& container);

    void TransitionToChannel();
    // The current language's entry of the app record when it names a channel, else the record's common
    // one; none without a record or where the record has neither part.
    [[nodiscard]] std::optional<std::string> GetChannelUrl() const;

private:
    framework::IInternetConnection* _internetConnection = nullptr;
    framework::ILocalizationController* _localizationController = nullptr;
    PymoDataHolder* _pymoDataHolder = nullptr;
    framework::GatedTransition _parentalControl;
    platform::UrlOpener* _urlOpener = nullptr;
};

// The button that asks for the channel.
class YoutubeOpenButton : public framework::AbstractButton {
public:
    void Inject(platform::Container& container) override;

protected:
    void ButtonAction() override { Transition(); }
    virtual void Transition();

    YoutubeController* _youtubeController = nullptr;
    framework::IInternetConnection* _internetConnection = nullptr;
};

struct SocialInstaller {
    static void Install(platform::Container& container);
};

}  // namespace pymo
