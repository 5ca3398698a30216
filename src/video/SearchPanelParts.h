#pragma once
// The small parts of the search panel: the video window's search button, the field's close button and the
// field itself, which shows right-to-left text shaped.

#include "framework/ui/AbstractButton.h"
#include "framework/ui/TextLabelInput.h"

namespace platform {
class GameObject;
}
namespace framework {
class ILocalizationController;
}

namespace video {

class SearchController;

// Shows the search panel and opens the search.
class ButtonSearch : public framework::AbstractButton {
public:
    void SetSearchController(SearchController* controller) { _searchController = controller; }

protected:
    void ButtonAction() override;

private:
    SearchController* _searchController = nullptr;
};

// Hides the active-search mark and the field 0.1 s after the tap.
class ButtonCloseInput : public framework::AbstractButton {
public:
    static constexpr double kDelay = 0.1;

    void SetTargets(platform::GameObject* inputObj, platform::GameObject* activeIcon) {
        _inputObj = inputObj;
        _activeIcon = activeIcon;
    }

protected:
    void ButtonAction() override;

private:
    platform::GameObject* _inputObj = nullptr;
    platform::GameObject* _activeIcon = nullptr;
};

// The search field: typed Arabic is shaped and set right to left like every other Arabic label.
class SearchInputField : public framework::TextLabelInput {
public:
    void Inject(platform::Container& container) override;

protected:
    void SetText(const std::string& text) override;

private:
    framework::ILocalizationController* _localization = nullptr;
};

}  // namespace video
