#pragma once
// A card of the games window: the game's name and description, its free or paid badge and its picture,
// which shows as soon as it has loaded; and the card's button that opens the game's store page (online, past
// the parental gate).
#include <memory>
#include <string>
#include <string_view>

#include "framework/ui/AbstractButton.h"
#include "framework/ui/GatedTransition.h"
#include "platform/Component.h"
#include "video/GameConfig.h"

namespace platform {
class GameObject;
class TextLabel;
class TexturedQuad;
class UrlOpener;
}  // namespace platform
namespace framework {
class IDebugService;
class IInternetConnection;
class ILocalizationController;
class PopupManager;
}  // namespace framework

namespace video {

class FormGame : public platform::Component {
public:
    static constexpr double kPicturePollSeconds = 0.25;
    static constexpr std::string_view kStorePrefix = "market://details?id=";
    static constexpr std::string_view kWhiteRunStart = "<color=#FFFFFFFF>";
    static constexpr std::string_view kWhiteRunEnd = "</color>";
    static constexpr const char* kPictureStep = "Picture";

    struct Parts {
        platform::TextLabel* title = nullptr;
        platform::TextLabel* description = nullptr;
        platform::TexturedQuad* picture = nullptr;  // hidden until the game's picture is there
        platform::GameObject* defaultPicture = nullptr;  // shown until then
        platform::GameObject* buttonBuy = nullptr;
        platform::GameObject* buttonFree = nullptr;
    };

    // A name holding both "{0}" and "{1}" shows the words between them in white: each token is replaced as
    // written (the name is remote text and never a format string). Any other name is shown unchanged.
    [[nodiscard]] static std::string TitleText(std::string_view name);

    void Inject(platform::Container& container) override;
    // Scene data.
    void SetParts(const Parts& parts) { parts_ = parts; }
    [[nodiscard]] const Parts& GetParts() const { return parts_; }

    void SetParams(std::shared_ptr<DefaultGame> game);
    // Opens the game's store page.
    void OpenGame();
    [[nodiscard]] const std::shared_ptr<DefaultGame>& Game() const { return game_; }
    [[nodiscard]] bool ShowsPicture() const;

private:
    void WaitForPicture();

    framework::ILocalizationController* _localizationController = nullptr;
    framework::IDebugService* _debug = nullptr;
    platform::UrlOpener* _urlOpener = nullptr;
    Parts parts_;
    std::shared_ptr<DefaultGame> game_;
};

class ButtonOpenGame : public framework::AbstractButton {
public:
    void Inject(platform::Container& container) override;
    // Scene data.
    void SetForm(FormGame* form) { _formgame = form; }

protected:
    void ButtonAction() override;

private:
    framework::GatedTransition _parentalControl;
    framework::PopupManager* _popupManager = nullptr;
    framework::IInternetConnection* _internetConnection = nullptr;
    FormGame* _formgame = nullptr;
};

}  // namespace video
