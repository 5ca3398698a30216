#pragma once
// The text of a popup's label by key, in the current language: Arabic is shaped for right-to-left display,
// drawn with the Arabic font and mirrored in its alignment. It follows language changes while enabled.

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/TextLayout.h"

namespace platform {
class TextLabel;
}

namespace framework {

class ILocalizationController;

class PopupLocalizedText : public platform::Component {
public:
    PopupLocalizedText() = default;
    explicit PopupLocalizedText(std::string key, bool bold = false) : key_(std::move(key)), bold_(bold) {}

    void Inject(platform::Container& container) override;
    void SetKey(std::string key);
    [[nodiscard]] const std::string& Key() const { return key_; }
    // Shows the text again (after a change the label cannot see).
    void Refresh();

    // Prepares a label for the current language: right-to-left shaping, the script's font, the mirrored
    // alignment. `alignment` and `bold` are the label's left-to-right look.
    static void Apply(platform::TextLabel& label, const std::string& text, bool rightToLeft, platform::TextAlignment alignment, bool bold);
    [[nodiscard]] static platform::TextAlignment Mirror(platform::TextAlignment alignment);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ILocalizationController* localization_ = nullptr;
    std::string key_;
    bool bold_ = false;
    std::optional<platform::TextAlignment> alignment_;
    platform::Subscription languageChange_;
};

}  // namespace framework
