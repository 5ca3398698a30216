#pragma once
// One row of the search results: the episode's number and name. A tap shows the episode's season, scrolls
// the strip to it and bounces its card, and closes the search.

#include <memory>

#include "framework/ui/AbstractButton.h"

namespace platform {
class GameObject;
class TextLabel;
}  // namespace platform
namespace framework {
class ILocalizationController;
}

namespace video {

class SeasonController;
class Series;
class VideoManager;

class SearchResult : public framework::AbstractButton {
public:
    void Inject(platform::Container& container) override;

    // Template data: the row's label.
    void SetText(platform::TextLabel* label) { TmpText = label; }
    // Scene data, set by the panel on the rows it makes.
    void SetLinks(SeasonController* seasonController, platform::GameObject* inputObj, platform::GameObject* blockScreen,
                  platform::GameObject* activeIcon) {
        _seasonController = seasonController;
        _inputObj = inputObj;
        _blockScreen = blockScreen;
        _activeIcon = activeIcon;
    }

    // Shows the episode's catalogue number, a space and its name.
    void SetSeries(std::shared_ptr<video::Series> series);
    [[nodiscard]] const std::shared_ptr<video::Series>& GetSeries() const { return Series; }

protected:
    void ButtonAction() override;

private:
    VideoManager* _videoManager = nullptr;
    framework::ILocalizationController* _localization = nullptr;
    platform::TextLabel* TmpText = nullptr;
    SeasonController* _seasonController = nullptr;
    platform::GameObject* _inputObj = nullptr;
    platform::GameObject* _blockScreen = nullptr;
    platform::GameObject* _activeIcon = nullptr;
    std::shared_ptr<video::Series> Series;
};

}  // namespace video
