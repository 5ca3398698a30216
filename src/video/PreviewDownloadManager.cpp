/*
 * Makes one pass over the episode table and fetches the large previews that are not on disk, with
 * one request at a time. LoadImages starts it behind a flag, Begin waits for a connection, and
 * Next walks the table from cursor_ until it must download or hand over to the next frame. The
 * request's completion calls Next again, which closes the loop. A file's length against the
 * expected size decides whether it is kept. Execute only reports completion and starts nothing.
 */
#include "video/PreviewDownloadManager.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "framework/IDebugService.h"
#include "framework/IInternetConnection.h"
#include "platform/AppPaths.h"
#include "platform/Container.h"
#include "platform/World.h"
#include "video/PathSegments.h"
#include "video/PreviewFiles.h"
#include "video/Series.h"
#include "video/VideoConfig.h"
#include "video/VideoManager.h"
#include "video/VodDirs.h"

namespace video {

// The debug log and the HTTP client are optional and tested before use; the other three are used
// untested, so they have to be bound.
void PreviewDownloadManager::Inject(platform::Container& container) {
    _debug = container.TryResolve<framework::IDebugService>();
    _videoCfg = &container.Resolve<VideoConfig>();
    _internetConnection = &container.Resolve<framework::IInternetConnection>();
    _videoManager = &container.Resolve<VideoManager>();
    _http = container.TryResolve<platform::IHttpClient>();
}

void PreviewDownloadManager::Execute() { InvokeEvent(); }

std::string_view PreviewDownloadManager::Quality() const {
    return _videoManager->IsFullHDresolution() ? VodDirs::HighQualityPreviewDirName : VodDirs::NormalQualityPreviewDirName;
}

std::optional<std::string> PreviewDownloadManager::GenerateHddPreviewPath(std::string_view seriesId) const {
    return _videoManager->GeneratePreviewPath(seriesId, Quality());
}

std::optional<std::string> PreviewDownloadManager::GenerateServerPreviewUrl(std::string_view seriesId) const {
    return _videoManager->GeneratePreviewUrl(seriesId, Quality());
}

std::optional<std::string> PreviewDownloadManager::GenerateHddPreviewPath(const Series& series) const {
    // The ID is tested before its extension is replaced, because the result can hide a bad one: an
    // empty ID would become ".jpg" and ".." would become "..jpg", and both count as plain names.
    if (!PathSegments::IsPlainName(series.ID)) return std::nullopt;
    auto path = PathSegments::Join(_videoManager->PersistentDataPath(),
                                   {VodDirs::PreviewDirName, Quality(), PathSegments::ReplaceExtension(series.ID, "jpg")});
    if (!path) return std::nullopt;
    return path->string();
}

std::optional<std::string> PreviewDownloadManager::GenerateServerPreviewUrl(const Series& series) const {
    if (!PathSegments::IsPlainName(series.ID)) return std::nullopt;
    return PathSegments::JoinUrl(_videoManager->Consts().ServerVideoUrl,
                                 {VodDirs::PreviewDirName, Quality(), PathSegments::ReplaceExtension(series.ID, "jpg")});
}

std::string PreviewDownloadManager::CleverCombine(std::initializer_list<std::string_view> parts) { return VideoManager::PathCombine(parts); }

// Hours, then minutes, are taken off and the rest is printed as seconds: 3725.5 gives 1 hour, 2
// minutes and 5.5 seconds, so "01:02:05.5000000".
std::string PreviewDownloadManager::FormatElapsed(double seconds) {
    // The negated comparison turns NaN into 0 as well, which a test for "<= 0" would let through.
    if (!(seconds > 0)) seconds = 0;
    const auto hours = static_cast<long long>(seconds / 3600);
    seconds -= static_cast<double>(hours) * 3600;
    const auto minutes = static_cast<int>(seconds / 60);
    seconds -= minutes * 60.0;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02d:%010.7f", hours, minutes, seconds);
    return text;
}

bool PreviewDownloadManager::VerifyDownloadedImage(const std::string& path, std::uint64_t expectedSize) const {
    const auto length = PreviewFiles::Length(path);
    if (!length) return false;
    if (*length == expectedSize) return true;
    if (_debug) _debug->Log("Предупреждение! Удалён битый файл:" + path + " " + std::to_string(expectedSize), platform::Color::Yellow());
    PreviewFiles::Delete(path);
    return false;
}

platform::HttpRequest PreviewDownloadManager::CreateRemoteDownloadWebRequest(const std::string& path, const std::string& url,
                                                                             platform::HttpCompletion onComplete) const {
    return PreviewFiles::Download(_http, path, url, ImageDownloadTimeout, 0, std::move(onComplete));
}

void PreviewDownloadManager::LoadImages() {
    // Nothing resets the flag, so a later call does nothing even after the pass has ended.
    if (imagesLoading) return;
    imagesLoading = true;
    Begin();
}

void PreviewDownloadManager::Begin() {
    if (!_internetConnection->IsInternetExists()) {
        if (_debug) _debug->Log("Предупреждение. Нет интернета, пробую снова через 5 секунд...", platform::Color::Yellow());
        Steps().After(kOfflineRetrySeconds, [this] { Begin(); }, std::string(kOfflineRetryStep));
        return;
    }
    // Taken after the connection test, so the time logged at the end leaves out any offline wait.
    startedAt_ = GetWorld().GetTime().UnscaledTimeSinceStart();
    if (_debug) _debug->Log("Загрузка HD превьюшек пошла", platform::Color::Cyan());
    cursor_ = 0;
    Next();
}

void PreviewDownloadManager::Next() {
    const auto& table = _videoCfg->UniqueSeriesIds;
    // By position: the table may grow while a download runs.
    for (std::size_t checked = 0; cursor_ < table.size(); ++checked) {
        // The count starts afresh in each call, while cursor_ carries on; the entry at the cursor
        // has not been read yet and opens the next slice.
        if (checked == kEntriesPerFrame) {
            Steps().NextFrame([this] { Next(); }, "Slice");
            return;
        }
        // The id is copied and the cursor moved on before the loop can be left, so the
        // completion's Next begins with the following entry and a failed picture is not tried
        // again in this pass.
        const std::string id(std::next(table.begin(), static_cast<std::ptrdiff_t>(cursor_))->first);
        ++cursor_;
        // The id's own entry: a fallback episode's size would condemn a good file.
        const auto series = _videoManager->FindSeries(id);
        const auto path = GenerateHddPreviewPath(id);
        if (!series || !path) continue;
        const std::uint64_t expected = series->ExpectedPreviewSize();
        // The result is not needed: a file of the wrong length is deleted here, and the Length
        // test below then finds it missing and lets the download go ahead.
        VerifyDownloadedImage(*path, expected);
        if (PreviewFiles::Length(*path)) continue;
        const auto url = GenerateServerPreviewUrl(id);
        if (!url || !_http) continue;
        // The completion keeps its own copies of the path and size, as the locals end with this
        // call. Next runs after an error too, so one failed picture does not stop the pass.
        request_ = CreateRemoteDownloadWebRequest(*path, *url, [this, path = *path, expected](const platform::HttpResponse& response) {
            if (!response.IsError()) VerifyDownloadedImage(path, expected);
            Next();
        });
        return;
    }
    passFinished_ = true;
    if (_debug)
        _debug->Log("Загрузка HD-превьюшек завершена: " + FormatElapsed(GetWorld().GetTime().UnscaledTimeSinceStart() - startedAt_),
                    platform::Color::Green());
}

void PreviewDownloadManager::OnDestroy() {
    // Pending steps and the request's completion both hold this object's pointer, so both are let
    // go before it is destroyed.
    Steps().StopAll();
    request_.Release();
}

}  // namespace video
