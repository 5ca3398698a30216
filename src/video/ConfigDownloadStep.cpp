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
    BeforeDownload();
    const auto files = Files();
    _cfgPath = _dataDir / std::string(files.real);
    _cfgPathTemp = _dataDir / std::string(files.temp);
    _request = framework::FileDownloadRequestData{Url(_consts), _cfgPathTemp.string()};
    _request.MaxSize = _consts.MaxConfigFileSize;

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
    if (std::filesystem::exists(std::filesystem::symlink_status(_cfgPathTemp, error))) {
        std::filesystem::remove(_cfgPathTemp, error);
        if (error) Log("Could not delete " + _cfgPathTemp.string() + ": " + error.message());
    }

    if (!_internetConnection || !_internetConnection->IsInternetExists()) {
        Finish();
        return;
    }
    if (auto refused = _fileDownloader->Download(_request)) {
        Log("Download of " + _request.Url + " refused: " + refused->ErrorText);
        Finish();
    }
}

void ConfigDownloadStep::OnCompleted(const framework::FileDownloadRequestData& request) {
    if (!_running || !request.SameDownload(_request)) return;
    ReplaceRealFile();
    Finish();
}

void ConfigDownloadStep::OnFailed(const framework::FileDownloadRequestData& request, const framework::FileDownloadError& error) {
    if (!_running || !request.SameDownload(_request)) return;
    Log("Download of " + request.Url + " failed: " + error.ErrorText);
    Finish();
}

void ConfigDownloadStep::ReplaceRealFile() {
    auto text = ConfigText::ReadFile(_cfgPathTemp);
    std::error_code error;
    if (!text || !IsValidFile(*text)) {
        Log("Downloaded " + _cfgPathTemp.filename().string() + " is not a valid file; " + _cfgPath.filename().string() + " is kept");
        std::filesystem::remove(_cfgPathTemp, error);
        return;
    }
    // A rename replaces the real file in one step: it is never missing or half-written.
    std::filesystem::rename(_cfgPathTemp, _cfgPath, error);
    if (error) {
        Log("Could not replace " + _cfgPath.string() + ": " + error.message());
        return;
    }
    Replaced();
}

void ConfigDownloadStep::Finish() {
    _completed.Reset();
    _failed.Reset();
    if (!_running) return;
    _running = false;
    InvokeEvent();
}

}  // namespace video
