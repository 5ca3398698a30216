/*
 * Adapts the project's download manager to the narrow queue interface that the menu's cards use.
 * Queue questions and changes are forwarded to the manager, while the check over many episodes
 * uses a shared view of the files on disk when a video manager is available. If the manager's
 * header is absent at build time, binding becomes an empty function.
 */
#include "video/SeriesFormDownloadManager.h"

#include <algorithm>

#include "platform/Container.h"
#include "video/Series.h"
#include "video/SeriesFormDownloads.h"

#if __has_include("video/DownloadManager.h")
#include "video/DownloadManager.h"
#include "video/VideoFilesOnDisk.h"
#include "video/VideoManager.h"
#define VIDEO_HAS_DOWNLOAD_MANAGER 1
#endif

namespace video {

#ifdef VIDEO_HAS_DOWNLOAD_MANAGER
namespace {

class DownloadManagerSeriesDownloads final : public ISeriesDownloads {
public:
    DownloadManagerSeriesDownloads(DownloadManager& manager, const VideoManager* videos) : manager_(manager), videos_(videos) {}
    [[nodiscard]] bool IsQueued(const Series& series) const override {
        return manager_.IsQueued(series);
    }
    [[nodiscard]] bool IsHead(const Series& series) const override {
        const auto& stack = manager_.VideoDownloadStack;
        // The empty check must come first, because front() on an empty queue is undefined.
        // Episodes are compared by address, so a separate Series object with equal contents does
        // not count as the head.
        return !stack.empty() && stack.front().get() == &series;
    }
    [[nodiscard]] bool IsEmpty() const override { return manager_.VideoDownloadStack.empty(); }
    void Add(const std::shared_ptr<Series>& series) override { manager_.AddToLoadStack(series); }
    void Remove(const Series& series) override { manager_.DeleteFromDownloadStack(series); }
    [[nodiscard]] std::uint64_t MissingBytes(const Series& series) const override { return manager_.VerificationVideo(series); }
    [[nodiscard]] std::function<bool(const Series&)> CompleteFilesPass() const override {
        if (!videos_) return ISeriesDownloads::CompleteFilesPass();
        // The returned function owns the disk view through a shared pointer, so the view outlives
        // this call and copies of the function share it. Use it for one pass and ask for a new one
        // next time.
        auto files = std::make_shared<VideoFilesOnDisk>(*videos_);
        return [files](const Series& series) { return files->IsComplete(series); };
    }

private:
    DownloadManager& manager_;
    // May be null; CompleteFilesPass then falls back to asking MissingBytes for each episode.
    const VideoManager* videos_;
};

}  // namespace

void BindSeriesDownloads(platform::Container& container) {
    // A project without the queue (a developer page, a test) leaves the cards without downloads.
    if (!container.TryResolve<DownloadManager>()) return;
    container.Bind<ISeriesDownloads>().FromMethod([](platform::Container& c) -> std::shared_ptr<ISeriesDownloads> {
        return std::make_shared<DownloadManagerSeriesDownloads>(c.Resolve<DownloadManager>(), c.TryResolve<VideoManager>());
    });
}
#else
// Keeps the same signature, so callers need no conditional code of their own.
void BindSeriesDownloads(platform::Container&) {}
#endif

}  // namespace video
