#pragma once
// The terms of use, asked once per installation: offered while "TERMSOFUSE_ANSWERED" is true (its
// default), and hiding the window writes false. It ends through its accept button.

#include <optional>
#include <string_view>

#include "framework/SerializedPrefs.h"
#include "framework/ui/logo/AbstractLogoWindow.h"
#include "platform/Handle.h"

namespace platform {
class GameObject;
}

namespace framework {

class WindowsTermsOfUse : public AbstractLogoWindow {
public:
    static constexpr std::string_view NeedToShowPrefsName = "TERMSOFUSE_ANSWERED";

    void Inject(platform::Container& container) override;
    // Scene data.
    void SetWindow(platform::GameObject* window);

    [[nodiscard]] bool NeedToShow() const override;
    void Show() override;
    void Hide() override;

protected:
    void Awake() override;

private:
    platform::Handle<platform::GameObject> _window;
    std::optional<SerializedPrefsBool> _needToShow;
};

}  // namespace framework
