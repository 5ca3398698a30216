#pragma once
// Stand-ins that record what the developer tools ask of the scene switcher and the popup stack.

#include <utility>
#include <vector>

#include "framework/LevelChanger.h"
#include "framework/ui/PopupManager.h"

namespace testing_support {

class RecordingLevelChanger final : public framework::LevelChanger {
public:
    void StartLoadLevel(framework::LevelId level, bool withLoadScreen) override { loads.emplace_back(level, withLoadScreen); }
    std::vector<std::pair<framework::LevelId, bool>> loads;
};

class RecordingPopupManager final : public framework::PopupManager {
public:
    void Inject(platform::Container&) override {}
    void ShowPopup(framework::PopupId id, Callback, framework::PopupArgs args) override { shown.emplace_back(id, std::move(args)); }
    std::vector<std::pair<framework::PopupId, framework::PopupArgs>> shown;
};

}  // namespace testing_support
