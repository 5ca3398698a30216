/*
 * Fills PreviewsLod in two passes over the episode table: first the shipped and cached pictures,
 * spread over frames, then the missing ones, downloaded one at a time. Execute resets the state
 * and starts the first pass; in the second, NextEntry, TryEntry, DownloadEntry and ReadEntry hand
 * a single entry on until the table is done. completed_ makes the step report once per run, while
 * finished_ tells that the loading itself has ended, which can be later.
 */
#include "video/PreviewLodDownloadManager.h"

#include <iterator>

#include "framework/IDebugService.h"
#include "framework/LevelChanger.h"
#include "platform/Container.h"
#include "platform/ResourceStore.h"
#include "platform/Texture.h"
#include "video/PreviewFiles.h"
#include "video/VideoConfig.h"
#include "video/VideoManager.h"
#include "video/VodDirs.h"

namespace video {

namespace {
constexpr platform::Color kDefaultLodColor{0.2f, 0.4f, 0.6f, 1.0f};
constexpr platform::Color kHddLodColor{0.05f, 0.05f, 0.3f, 1.0f};
constexpr platform::Color kDownloadColor{0.4f, 0.4f, 0.0f, 1.0f};
constexpr const char* kTimeOutStep = "LodTimeOut";
constexpr const char* kSliceStep = "LodSlice";
}  // namespace

void PreviewLodDownloadManager::Inject(platform::Container& container) {
    _videoConfig = &container.Resolve<VideoConfig>();
    _videoManager = &container.Resolve<VideoManager>();
    _debug = container.TryResolve<framework::IDebugService>();
    _levelChanger = container.TryResolve<framework::LevelChanger>();
    _resources = container.TryResolve<platform::ResourceStore>();
    _http = container.TryResolve<platform::IHttpClient>();
}

std::string PreviewLodDownloadManager::ShippedPicturePath(std::string_view seriesId) {
    return std::string(VodDirs::DefaultPreviewPath) + "/" + std::string(platform::StripResourceExtension(seriesId));
}

void PreviewLodDownloadManager::Execute() {
    // Steps and the request of an earlier run go first; a late callback from them would move the
    // cursors and attempt count this run shares.
    Steps().StopAll();
    request_.Release();
    _timeOut = false;
    completed_ = false;
    finished_ = false;
    using framework::LevelId;
    // With the main menu as both previous and current scene, the step ends here and loads no
    // picture.
    if (_levelChanger && _levelChanger->PreviousScene() == LevelId::MainMenu && _levelChanger->CurrentLevel() == LevelId::MainMenu) {
        finished_ = true;
        Complete();
        return;
    }
    Steps().After(kReadDelay, [this] { LoadPicturesAtHand(); });
}

// Besides answering, this deletes a cached file of the wrong length, so the file may be gone after
// a false result.
bool PreviewLodDownloadManager::VerificationImage(std::string_view seriesId, std::uint64_t expectedSize) const {
    const auto path = _videoManager->GeneratePreviewPath(seriesId, kQuality);
    if (!path) return false;
    const auto length = PreviewFiles::Length(*path);
    if (!length) return false;
    if (*length == expectedSize) return true;
    PreviewFiles::Delete(*path);
    if (_debug) {
        _debug->Log("PreviewDownloadManager: Удалён битый файл" + *path);
        _debug->Log("FileSize:" + std::to_string(*length));
        _debug->Log("ExpectoedSize: " + std::to_string(expectedSize));
    }
    return false;
}

platform::HttpRequest PreviewLodDownloadManager::CreateRemoteDownloadWebRequest(const std::string& path, const std::string& url,
                                                                                platform::HttpCompletion onComplete) const {
    return PreviewFiles::Download(_http, path, url, VodDirs::DownloadLQPreviewTimeOut, 0, std::move(onComplete));
}

bool PreviewLodDownloadManager::LoadPicture(const std::string& seriesId, const std::string& path) {
    std::string error;
    auto picture = platform::Texture::Load(path, &error);
    if (!picture) {
        if (_debug) _debug->Log("PreviewDownloadManager: ERROR " + error, platform::Color::Red());
        return false;
    }
    // Both passes store a picture only once it has loaded, so an id they add to PreviewsLod needs
    // no further work and contains() is enough to skip it.
    _videoConfig->PreviewsLod[seriesId] = std::move(picture);
    return true;
}

void PreviewLodDownloadManager::LoadPicturesAtHand() {
    atHandCursor_ = 0;
    LoadPicturesAtHandSlice();
}

void PreviewLodDownloadManager::LoadPicturesAtHandSlice() {
    auto& pictures = _videoConfig->PreviewsLod;
    const auto& table = _videoConfig->UniqueSeriesIds;
    std::size_t visited = 0;
    int read = 0;
    // Two limits end a slice: visited bounds the walk over entries that need no work, read bounds
    // the picture loads. The cursor keeps its place for the next frame.
    for (; atHandCursor_ < table.size() && visited < kEntriesPerFrame && read < kPicturesPerFrame; ++atHandCursor_, ++visited) {
        const auto& [id, size] = *std::next(table.begin(), static_cast<std::ptrdiff_t>(atHandCursor_));
        if (pictures.contains(id)) continue;
        // An entry of size 0 is looked for among the shipped resources only; NextEntry passes over
        // it, so it is not downloaded.
        if (size == 0) {
            const auto file = _resources ? _resources->FilePath(ShippedPicturePath(id)) : std::nullopt;
            if (!file) continue;
            ++read;
            auto picture = platform::Texture::Load(*file);
            if (!picture) continue;
            pictures.emplace(id, std::move(picture));
            if (_debug) _debug->Log("Load default lod:" + std::string(id), kDefaultLodColor);
            continue;
        }
        if (!VerificationImage(id, size)) continue;
        if (_debug) _debug->Log("Load lod from Hdd:" + std::string(id), kHddLodColor);
        ++read;
        if (auto path = _videoManager->GeneratePreviewPath(id, kQuality)) (void)LoadPicture(std::string(id), *path);
    }
    if (atHandCursor_ < table.size()) {
        Steps().NextFrame([this] { LoadPicturesAtHandSlice(); }, kSliceStep);
        return;
    }
    PicturesAtHandDone();
}

void PreviewLodDownloadManager::PicturesAtHandDone() {
    using framework::LevelId;
    const bool firstStart = _levelChanger && _levelChanger->PreviousScene() == LevelId::Logo && _levelChanger->CurrentLevel() == LevelId::Logo;
    if (firstStart) {
        // On the first start the step reports its end after this wait at the latest, while the
        // downloads go on. On other starts there is no such limit and the report waits for
        // EndDownloads.
        Steps().After(VodDirs::DownloadLQPreviewTimeOut,
                      [this] {
                          _timeOut = true;
                          Complete();
                      },
                      kTimeOutStep);
    }
    StartDownloads();
}

void PreviewLodDownloadManager::StartDownloads() {
    cursor_ = 0;
    entryId_.clear();
    NextEntry();
}

void PreviewLodDownloadManager::NextEntry() {
    const auto& table = _videoConfig->UniqueSeriesIds;
    // The table is read by position, as it may grow while a download runs; the entries already done are
    // skipped a slice a frame.
    for (std::size_t visited = 0; cursor_ < table.size(); ++cursor_, ++visited) {
        if (visited == kEntriesPerFrame) {
            Steps().NextFrame([this] { NextEntry(); }, kSliceStep);
            return;
        }
        const auto& [id, size] = *std::next(table.begin(), static_cast<std::ptrdiff_t>(cursor_));
        if (size == 0 || _videoConfig->PreviewsLod.contains(id)) continue;
        // Copied into members because later steps and requests work on this entry after the loop
        // has been left.
        entryId_ = id;
        entrySize_ = size;
        attempts_ = 0;
        // Returning skips the loop's own increment, so the cursor moves here; without it an entry
        // whose picture cannot be loaded would come up again without end.
        ++cursor_;
        TryEntry();
        return;
    }
    EndDownloads();
}

void PreviewLodDownloadManager::TryEntry() {
    // attempts_ counts finished requests: 0 and 1 allow a download, 2 does not, so an entry gets
    // two at most. The file check stands first, so a wrong file from the last try is still deleted
    // before ReadEntry looks for it.
    if (VerificationImage(entryId_, entrySize_) || attempts_ > 1) {
        Steps().After(kReadDelay, [this] { ReadEntry(); });
        return;
    }
    DownloadEntry();
}

void PreviewLodDownloadManager::ReadEntry() {
    const auto path = _videoManager->GeneratePreviewPath(entryId_, kQuality);
    // The early end needs both a picture just loaded and the wait run out; an entry that failed
    // moves on to the next one even after the time-out.
    if (path && PreviewFiles::Length(*path) && LoadPicture(entryId_, *path) && _timeOut) {
        // Past the first-start wait the menu's own step loads the rest.
        EndDownloads();
        return;
    }
    NextEntry();
}

void PreviewLodDownloadManager::DownloadEntry() {
    if (_debug) _debug->Log("Download LOD: " + entryId_, kDownloadColor);
    const auto path = _videoManager->GeneratePreviewPath(entryId_, kQuality);
    const auto url = _videoManager->GeneratePreviewUrl(entryId_, kQuality);
    if (!path || !url || !_http) {
        if (_debug) _debug->Log("DOWNLOAD 32 PREWIEW ERROR" + url.value_or(entryId_), platform::Color::Red());
        // Nothing would change on a second try, so the entry is given up without counting an
        // attempt.
        NextEntry();
        return;
    }
    request_ = CreateRemoteDownloadWebRequest(*path, *url, [this, url = *url](const platform::HttpResponse& response) {
        if (response.IsError() && _debug) _debug->Log("DOWNLOAD 32 PREWIEW ERROR" + url, platform::Color::Red());
        // Success and failure count alike, as TryEntry judges by the file on disk and not by the
        // response.
        ++attempts_;
        TryEntry();
    });
}

void PreviewLodDownloadManager::EndDownloads() {
    finished_ = true;
    // The wait is pointless from here on, and stopping it keeps _timeOut from being set after the
    // end.
    Steps().Stop(kTimeOutStep);
    Complete();
}

void PreviewLodDownloadManager::Complete() {
    // A runner hears of the end once, even when the downloads go on past the first-start wait.
    if (completed_) return;
    // Set before the event, so a listener that leads back into Complete does not raise it twice.
    completed_ = true;
    InvokeEvent();
}

void PreviewLodDownloadManager::OnDestroy() {
    // Both can call back into this object, so neither may outlive it.
    Steps().StopAll();
    request_.Release();
}

}  // namespace video
