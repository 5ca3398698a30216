#pragma once
// The menu's window buttons, and the settings button that drops every queued download and reopens the
// menu on the settings window.

#include "framework/ui/AbstractButton.h"
#include "video/WindowId.h"

namespace framework {
class IFileDownloader;
class LevelChanger;
}  // namespace framework

namespace video {

class DownloadManager;
class MainMenuConfig;
class WindowController;

class ButtonOpenWindow : public framework::AbstractButton {
public:
    void Inject(platform::Container& container) override;
    // Scene data.
    void Setup(WindowController* controller, WindowId type) {
        _windowController = controller;
        _windowType = type;
    }

protected:
    void ButtonAction() override;

private:
    MainMenuConfig* _mainMenuConfig = nullptr;
    framework::LevelChanger* _levelChanger = nullptr;
    framework::IFileDownloader* _fileDownloader = nullptr;
    WindowController* _windowController = nullptr;
    WindowId _windowType = WindowId::Video;
};

class ButtonSetRestartCondition : public framework::AbstractButton {
public:
    static constexpr double kRestartDelay = 0.1;

    void Inject(platform::Container& container) override;
    // Reloads the menu.
    void Restart();

protected:
    void ButtonAction() override;

private:
    framework::LevelChanger* _levelChanger = nullptr;
    framework::IFileDownloader* _fileDownloader = nullptr;
    DownloadManager* _downloadManager = nullptr;
    MainMenuConfig* _mmConfig = nullptr;
};

}  // namespace video
