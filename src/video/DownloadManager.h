#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/IFileDownloader.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace framework {
class IDebugService;
class IInternetConnection;
}  // namespace framework

namespace video {

class Series;
class VideoManager;

// The queue of episodes the child asked to keep for offline watching, fed first in first out to the one
// shared downloader. It lives for the whole run, so downloads go on across scene changes; it is never
// stored, so a queue ends with the app.
//
// The queue acts only on the events of the download it offered itself; any other download that ends (a
// configuration file) is just a moment to offer the first episode. The first episode leaves the queue when
// its download completes or fails, except after a lost connection, when it stays first and is offered
// again once the device is online (tested every second).
class DownloadManager : public platform::Component {
public:
    static constexpr int kDownloadTimeoutSeconds = 500;
    static constexpr double kInternetWatchPeriod = 1.0;
    static constexpr std::string_view kInternetWatcherStep = "InternetWatcherYield";

    using Queue = std::vector<std::shared_ptr<Series>>;

    // The queue, first element the episode being downloaded or next to be offered. Read-only for callers.
    const Queue& VideoDownloadStack = stack_;

    void Inject(platform::Container& container) override;

    // Queues an episode (once) and offers the first one if the downloader is idle.
    void AddToLoadStack(const std::shared_ptr<Series>& series);
    // Takes the episode (this very object) out of the queue and sets it ready; neither the downloader nor
    // the file is touched.
    void DeleteFromDownloadStack(const Series& series);
    // Empties the queue and sets every removed episode ready. A download under way is the caller's to abort.
    void Clear();

    // Bytes of the episode's video still missing: the expected size without a file, else the expected size
    // less the file's length, in unsigned arithmetic (a longer file gives a huge number, never 0). 0 means
    // the file is complete.
    [[nodiscard]] std::uint64_t VerificationVideo(const Series& series) const;
    // Where the episode streams and downloads from; none when the catalogue gives no safe address.
    [[nodiscard]] std::optional<std::string> GenerateUrl(const Series& series) const;
    // The parts joined with "/".
    [[nodiscard]] static std::string PathCombine(std::initializer_list<std::string_view> parts);

    // Offers the first episode to the downloader when it is idle.
    void DownloadTick();

    [[nodiscard]] bool IsQueued(const Series& series) const;
    // The downloader is busy with this very episode, offered by the queue: the one case in which taking
    // it out means aborting the downloader (it may be busy with another file while the episode waits).
    [[nodiscard]] bool IsBeingDownloaded(const Series& series) const;
    // The request the queue's first episode was offered under while that download runs.
    [[nodiscard]] const std::optional<framework::FileDownloadRequestData>& OfferedRequest() const { return offered_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDownloadStart(const framework::FileDownloadRequestData& request);
    void OnDownloadCompleted(const framework::FileDownloadRequestData& request);
    void OnDownloadFailed(const framework::FileDownloadRequestData& request, const framework::FileDownloadError& error);
    void InternetWatcherYield();

    [[nodiscard]] bool IsOffered(const framework::FileDownloadRequestData& request) const;
    // Out of the queue, ready, its incomplete file removed.
    void DropHead();
    void DeleteIncompleteFile(const Series& series);
    void Log(std::string_view line) const;
    void Log(std::string_view line, const platform::Color& color) const;

    framework::IDebugService* _debug = nullptr;
    framework::IFileDownloader* _fileDownloader = nullptr;
    VideoManager* _videoManager = nullptr;
    framework::IInternetConnection* _internetConnection = nullptr;

    Queue stack_;
    std::optional<framework::FileDownloadRequestData> offered_;
    platform::SubscriptionSet _downloaderEvents;
};

}  // namespace video
