#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/GameOperation.h"
#include "platform/HttpClient.h"

namespace platform {
class ResourceStore;
}

namespace framework {
class IDebugService;
class LevelChanger;
}  // namespace framework

namespace video {

class VideoConfig;
class VideoManager;

// The start-up step that fills VideoConfig::PreviewsLod with the 32x32 picture of every episode id: first
// what is at hand (the pictures shipped with the app for ids whose size is 0, and good cached files), then
// by downloading what is missing, one at a time, at most twice per picture. On the first start of the
// process it completes 10 s after the pictures at hand are loaded at the latest, so the menu is not held
// up; the menu's own step walks the table again and loads the rest. A menu reloading itself skips it.
//
// Both walks go a slice a frame (a bounded number of entries visited and of pictures read), so a catalogue
// of tens of thousands of episodes never holds up one frame.
class PreviewLodDownloadManager : public framework::GameOperation {
public:
    static constexpr std::string_view kQuality = "32x32";
    static constexpr double kReadDelay = 0.1;
    // What one frame may do: entries looked at, and pictures read from files or resources.
    static constexpr std::size_t kEntriesPerFrame = 256;
    static constexpr int kPicturesPerFrame = 12;

    void Inject(platform::Container& container) override;
    void Execute() override;

    // False without a file; true when its length is the expected size; otherwise the file is deleted.
    [[nodiscard]] bool VerificationImage(std::string_view seriesId, std::uint64_t expectedSize) const;
    // A GET straight into the file at `path`, removed again when it fails, with the small-preview time-out.
    [[nodiscard]] platform::HttpRequest CreateRemoteDownloadWebRequest(const std::string& path, const std::string& url,
                                                                       platform::HttpCompletion onComplete) const;
    // The shipped picture of an id: the id less its real extension ("en_s1_e01.mp4" -> ".../en_s1_e01"); an
    // id without one (a cross-promotion id) stays as it is.
    [[nodiscard]] static std::string ShippedPicturePath(std::string_view seriesId);

    // The first-start wait ran out.
    [[nodiscard]] bool TimedOut() const { return _timeOut; }
    [[nodiscard]] bool IsCompleted() const { return completed_; }
    // Phase 2 has walked the whole table (or stopped after the wait ran out).
    [[nodiscard]] bool IsFinished() const { return finished_; }

protected:
    void OnDestroy() override;

private:
    void LoadPicturesAtHand();
    void LoadPicturesAtHandSlice();
    void PicturesAtHandDone();
    void StartDownloads();
    // Moves to the next entry that still needs its picture, or ends phase 2.
    void NextEntry();
    void TryEntry();
    void ReadEntry();
    void DownloadEntry();
    void EndDownloads();
    void Complete();
    [[nodiscard]] bool LoadPicture(const std::string& seriesId, const std::string& path);

    VideoConfig* _videoConfig = nullptr;
    VideoManager* _videoManager = nullptr;
    framework::IDebugService* _debug = nullptr;
    framework::LevelChanger* _levelChanger = nullptr;
    const platform::ResourceStore* _resources = nullptr;
    platform::IHttpClient* _http = nullptr;
    bool _timeOut = false;

    bool completed_ = false;
    bool finished_ = false;
    std::size_t cursor_ = 0;
    std::size_t atHandCursor_ = 0;
    int attempts_ = 0;
    std::string entryId_;
    std::uint64_t entrySize_ = 0;
    platform::HttpRequest request_;
};

}  // namespace video
