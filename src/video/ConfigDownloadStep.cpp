/*
 * Runs one pass of a configuration download, with a derived class supplying the file names, the
 * address and the validity check. Execute prepares both paths and the request, subscribes to the
 * shared downloader, clears a leftover temp file and starts the transfer. From there the
 * downloader's events drive the step: OnCompleted passes control to Downloaded, OnFailed only
 * logs, and both end in Finish. The early exits in Execute end there too, and _running makes sure
 * that one pass reports completion once.
 */
#include "video/ConfigDownloadStep.h"

#include <system_error>

#include "framework/IDebugService.h"
#include "framework/IInternetConnection.h"
#include "framework/LevelChanger.h"
#include "platform/AppPaths.h"
#include "platform/Container.h"
#include "video/ConfigText.h"
#include "video/VideoConfig.h"

namespace video {

void ConfigDownloadStep::Inject(platform::Container& container) {
    _videoConfig = container.TryResolve<VideoConfig>();
    _fileDownloader = container.TryResolve<framework::IFileDownloader>();
    _internetConnection = container.TryResolve<framework::IInternetConnection>();
    _levelChanger = container.TryResolve<framework::LevelChanger>();
    _debug = container.TryResolve<framework::IDebugService>();
    if (auto* paths = container.TryResolve<platform::AppPaths>()) _dataDir = paths->dataDir;
    _consts = VodConsts::From(container);
}

void ConfigDownloadStep::Log(std::string_view line) const {
    if (_debug) _debug->Log(line);
}

void ConfigDownloadStep::Execute() {
    _running = true;
    // Runs before Files and Url are asked for and before the downloader is checked, so an
    // override's work happens even when nothing can be downloaded.
    BeforeDownload();
    const auto files = Files();
    _cfgPath = _dataDir / std::string(files.real);
    _cfgPathTemp = _dataDir / std::string(files.temp);
    _request = framework::FileDownloadRequestData{Url(_consts), _cfgPathTemp.string()};
    _request.MaxSize = _consts.MaxConfigFileSize;

    // With an empty data folder both paths would be bare file names relative to the working
    // directory, so the step ends before it touches either.
    if (!_fileDownloader || _dataDir.empty()) {
        Log("No file downloader or data folder: " + std::string(files.real) + " is not updated");
        Finish();
        return;
    }
    // The shared downloader reports every download; only this step's own request matters here.
    _completed = _fileDownloader->DownloadCompleted().Subscribe([this](const framework::FileDownloadRequestData& request) { OnCompleted(request); });
    _failed = _fileDownloader->DownloadFailed().Subscribe(
        [this](const framework::FileDownloadRequestData& request, const framework::FileDownloadError& error) { OnFailed(request, error); });
    _fileDownloader->SetTimeout(CfgLoadTimeOut);

    // Only a file that is there: a read-only folder refuses even the removal of a missing one.
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and is removed.
    if (std::filesystem::exists(std::filesystem::symlink_status(_cfgPathTemp, error))) {
        std::filesystem::remove(_cfgPathTemp, error);
        if (error) Log("Could not delete " + _cfgPathTemp.string() + ": " + error.message());
    }

    // Checked after the cleanup above, so a stale temp file goes away even when the device is
    // offline.
    if (!_internetConnection || !_internetConnection->IsInternetExists()) {
        Finish();
        return;
    }
    // The handlers are already subscribed, so an event raised from inside Download is not lost. If
    // one has already ended the pass, the Finish below does nothing more.
    if (auto refused = _fileDownloader->Download(_request)) {
        Log("Download of " + _request.Url + " refused: " + refused->ErrorText);
        Finish();
    }
}

void ConfigDownloadStep::OnCompleted(const framework::FileDownloadRequestData& request) {
    if (!_running || !request.SameDownload(_request)) return;
    Downloaded();
    Finish();
}

void ConfigDownloadStep::OnFailed(const framework::FileDownloadRequestData& request, const framework::FileDownloadError& error) {
    if (!_running || !request.SameDownload(_request)) return;
    Log("Download of " + request.Url + " failed: " + error.ErrorText);
    Finish();
}

std::string ConfigDownloadStep::NotValidLine(const std::filesystem::path& temp, const std::filesystem::path& real) {
    return "Downloaded " + temp.filename().string() + " is not a valid file; " + real.filename().string() + " is kept";
}

// Relies on rename replacing an existing target. On failure the temp file stays where it is, and a
// later Execute deletes it before downloading again.
bool ConfigDownloadStep::MoveOver(const std::filesystem::path& temp, const std::filesystem::path& real,
                                  const std::function<void(std::string_view)>& log) {
    // A rename replaces the real file in one step: it is never missing or half-written.
    std::error_code error;
    std::filesystem::rename(temp, real, error);
    if (!error) return true;
    log("Could not replace " + real.string() + ": " + error.message());
    return false;
}

// ReadFile has closed the file by the time it returns, so no handle of this step is open on it
// during the rename or removal.
void ConfigDownloadStep::ReplaceRealFile() {
    auto text = ConfigText::ReadFile(_cfgPathTemp);
    if (!text || !IsValidFile(*text)) {
        Log(NotValidLine(_cfgPathTemp, _cfgPath));
        std::error_code error;
        std::filesystem::remove(_cfgPathTemp, error);
        return;
    }
    (void)MoveOver(_cfgPathTemp, _cfgPath, [this](std::string_view line) { Log(line); });
}

// _running is cleared before InvokeEvent, so a listener that starts the step again from the event
// does not have its new pass marked as stopped.
void ConfigDownloadStep::Finish() {
    _completed.Reset();
    _failed.Reset();
    if (!_running) return;
    _running = false;
    InvokeEvent();
}

}  // namespace video
