/*
 * Holds two menu buttons that may reload the main menu scene. One opens its window directly or,
 * when a restart is due, through a reload; the other always reloads, into the settings window.
 * Both leave the window to open in the shared MainMenuConfig before requesting the load.
 */
#include "video/WindowButtons.h"

#include "framework/IFileDownloader.h"
#include "framework/LevelChanger.h"
#include "platform/Container.h"
#include "video/DownloadManager.h"
#include "video/MainMenuConfig.h"
#include "video/WindowController.h"

namespace video {

namespace {
constexpr const char* kRestartStep = "Restart";
}

void ButtonOpenWindow::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _mainMenuConfig = &container.Resolve<MainMenuConfig>();
    _levelChanger = container.TryResolve<framework::LevelChanger>();
    _fileDownloader = container.TryResolve<framework::IFileDownloader>();
}

void ButtonOpenWindow::ButtonAction() {
    if (_mainMenuConfig->NeedToRestartScene) {
        if (_fileDownloader) _fileDownloader->AbortDownload();
        // Cleared before the load, so that one request causes one restart and later presses open
        // windows directly again.
        _mainMenuConfig->NeedToRestartScene = false;
        // The window is not opened here, as the reload replaces the scene; the choice is passed on
        // through the configuration.
        _mainMenuConfig->StartWindowId = _windowType;
        if (_levelChanger) _levelChanger->StartLoadLevel(framework::LevelId::MainMenu, false);
        return;
    }
    if (_windowController) _windowController->OpenWindow(_windowType);
}

void ButtonSetRestartCondition::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _levelChanger = container.TryResolve<framework::LevelChanger>();
    _fileDownloader = container.TryResolve<framework::IFileDownloader>();
    _downloadManager = container.TryResolve<DownloadManager>();
    _mmConfig = &container.Resolve<MainMenuConfig>();
}

void ButtonSetRestartCondition::ButtonAction() {
    // Emptied first, so that the abort finds no episode to drop and every queued one is ready again.
    if (_downloadManager) _downloadManager->Clear();
    if (_fileDownloader) _fileDownloader->AbortDownload();
    _mmConfig->StartWindowId = WindowId::Settings;
    // Another press during the delay starts the wait again, so several quick presses lead to a
    // single reload.
    Steps().Stop(kRestartStep);
    Steps().After(kRestartDelay, [this] { Restart(); }, kRestartStep);
}

void ButtonSetRestartCondition::Restart() {
    if (_levelChanger) _levelChanger->StartLoadLevel(framework::LevelId::MainMenu, false);
}

}  // namespace video
