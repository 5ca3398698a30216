#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "framework/GameOperation.h"
#include "platform/HttpClient.h"

namespace framework {
class IDebugService;
class IInternetConnection;
}  // namespace framework

namespace video {

class Series;
class VideoConfig;
class VideoManager;

// Downloads the large previews (256x256, or 512x512 at full HD) of every episode id into the cache, once
// per run, one after another. A file of the right length is kept and never fetched again; a file of another
// length is deleted and fetched; a failed picture waits for a later run. Offline, the pass waits and tests
// again every 5 s. As a step it completes at once: the large previews hold up no step list.
//
// The pass belongs to the run: the instance the video classes bind is the one the menu starts, so it goes
// on while the player is open. The files already in place are checked a slice a frame.
class PreviewDownloadManager : public framework::GameOperation {
public:
    static constexpr int ImageDownloadTimeout = 40;
    static constexpr double kOfflineRetrySeconds = 5.0;
    static constexpr std::string_view kOfflineRetryStep = "LoadImages";
    // Entries checked in one frame while their files are in place.
    static constexpr std::size_t kEntriesPerFrame = 256;

    void Inject(platform::Container& container) override;
    void Execute() override;

    // Starts the pass unless one was started before in this run.
    void LoadImages();

    // False without a file; true when its length is the expected size; otherwise the file is deleted.
    bool VerifyDownloadedImage(const std::string& path, std::uint64_t expectedSize) const;
    // A GET straight into the file at `path`, removed again when it fails, with the 40 s time-out.
    [[nodiscard]] platform::HttpRequest CreateRemoteDownloadWebRequest(const std::string& path, const std::string& url,
                                                                       platform::HttpCompletion onComplete) const;

    // The large preview of an id for the current quality (cross-promotion entries under "CrossPromo").
    [[nodiscard]] std::optional<std::string> GenerateHddPreviewPath(std::string_view seriesId) const;
    [[nodiscard]] std::optional<std::string> GenerateServerPreviewUrl(std::string_view seriesId) const;
    // The same for an episode, always under "preview" and the video base.
    [[nodiscard]] std::optional<std::string> GenerateHddPreviewPath(const Series& series) const;
    [[nodiscard]] std::optional<std::string> GenerateServerPreviewUrl(const Series& series) const;
    [[nodiscard]] static std::string CleverCombine(std::initializer_list<std::string_view> parts);
    // "hh:mm:ss.fffffff"
    [[nodiscard]] static std::string FormatElapsed(double seconds);

    [[nodiscard]] bool ImagesLoading() const { return imagesLoading; }
    [[nodiscard]] bool IsPassFinished() const { return passFinished_; }

protected:
    void OnDestroy() override;

private:
    void Begin();
    void Next();
    [[nodiscard]] std::string_view Quality() const;

    framework::IDebugService* _debug = nullptr;
    VideoConfig* _videoCfg = nullptr;
    framework::IInternetConnection* _internetConnection = nullptr;
    VideoManager* _videoManager = nullptr;
    platform::IHttpClient* _http = nullptr;
    bool imagesLoading = false;

    bool passFinished_ = false;
    double startedAt_ = 0;
    std::size_t cursor_ = 0;
    platform::HttpRequest request_;
};

}  // namespace video
