#pragma once
// A button that switches the app to its language and shows whether that language is the current one (a
// coloured state sprite and objects shown for either state). A click on the current language only plays
// the click sound.

#include <string>
#include <utility>
#include <vector>

#include "framework/ui/AbstractButton.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace platform {
class GameObject;
}

namespace framework {

class ILocalizationController;
class UniversalSprite;

class LocalizationChangerButton : public AbstractButton {
public:
    LocalizationChangerButton() = default;
    explicit LocalizationChangerButton(std::string localizationCode) : _localizationCode(std::move(localizationCode)) {}

    void Inject(platform::Container& container) override;

    // Scene data.
    void SetLocalizationCode(std::string code) { _localizationCode = std::move(code); }
    void SetStateSprite(UniversalSprite* sprite);
    void SetStateObjects(const std::vector<platform::GameObject*>& active, const std::vector<platform::GameObject*>& inactive);
    void SetColors(platform::Color active, platform::Color inactive) {
        _activeColor = active;
        _inactiveColor = inactive;
    }

    [[nodiscard]] const std::string& LocalizationCode() const { return _localizationCode; }
    // Shows the button's state for the language now current.
    void OnLocalizationChanged(const std::string& languageCode);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ButtonAction() override;

private:
    ILocalizationController* _localizationController = nullptr;
    std::string _localizationCode;
    platform::Handle<UniversalSprite> _stateSprite;
    std::vector<platform::Handle<platform::GameObject>> _activeStateObjects;
    std::vector<platform::Handle<platform::GameObject>> _inativeStateObjects;
    platform::Color _activeColor = platform::Color::FromRgba32(143, 202, 0, 255);
    platform::Color _inactiveColor = platform::Color::FromRgba32(195, 201, 188, 255);
    platform::Subscription _languageChange;
};

}  // namespace framework
