#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "framework/GameOperation.h"
#include "framework/IFileDownloader.h"
#include "platform/Event.h"
#include "video/VodConsts.h"

namespace framework {
class IDebugService;
class IInternetConnection;
class LevelChanger;
}  // namespace framework

namespace video {

class VideoConfig;

// Brings one configuration file up to date at every visit to "Logo": downloads it into its "_temp" file and
// moves that over the real file, by rename, only when it reads as a valid record of its kind. The real file
// is never touched otherwise. The step always completes, whatever fails.
class ConfigDownloadStep : public framework::GameOperation {
public:
    static constexpr int CfgLoadTimeOut = 7;

    void Inject(platform::Container& container) override;
    void Execute() override;

    [[nodiscard]] std::filesystem::path CfgPath() const { return _cfgPath; }
    [[nodiscard]] std::filesystem::path CfgPathTemp() const { return _cfgPathTemp; }

    // What the log says of a download that holds no record of its kind.
    [[nodiscard]] static std::string NotValidLine(const std::filesystem::path& temp, const std::filesystem::path& real);
    // Moves the checked download over the real file in one step; false, logged, when it cannot.
    static bool MoveOver(const std::filesystem::path& temp, const std::filesystem::path& real, const std::function<void(std::string_view)>& log);

protected:
    struct FileNames {
        std::string_view real;
        std::string_view temp;
    };
    [[nodiscard]] virtual FileNames Files() const = 0;
    [[nodiscard]] virtual std::string Url(const VodConsts& consts) const = 0;
    // Whether the downloaded text may replace the real file.
    [[nodiscard]] virtual bool IsValidFile(std::string_view text) const = 0;
    // Work before the download starts.
    virtual void BeforeDownload() {}
    // The download is in the temporary file: checked, and moved over the real file when valid. A step may
    // hand it on to be checked later instead.
    virtual void Downloaded() { ReplaceRealFile(); }

    void ReplaceRealFile();

    void Log(std::string_view line) const;
    [[nodiscard]] const std::filesystem::path& DataDir() const { return _dataDir; }

    VideoConfig* _videoConfig = nullptr;
    framework::IFileDownloader* _fileDownloader = nullptr;
    framework::IInternetConnection* _internetConnection = nullptr;
    framework::LevelChanger* _levelChanger = nullptr;

private:
    void OnCompleted(const framework::FileDownloadRequestData& request);
    void OnFailed(const framework::FileDownloadRequestData& request, const framework::FileDownloadError& error);
    void Finish();

    framework::IDebugService* _debug = nullptr;
    std::filesystem::path _dataDir;
    VodConsts _consts;
    std::filesystem::path _cfgPath;
    std::filesystem::path _cfgPathTemp;
    framework::FileDownloadRequestData _request;
    platform::Subscription _completed;
    platform::Subscription _failed;
    bool _running = false;
};

}  // namespace video
