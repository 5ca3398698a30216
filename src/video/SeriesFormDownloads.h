#pragma once
// What the menu's cards and lists need of the episode download queue. The scene binds it over the one
// DownloadManager; tests give a fake.
#include <cstdint>
#include <functional>
#include <memory>

namespace video {

class Series;

class ISeriesDownloads {
public:
    virtual ~ISeriesDownloads() = default;
    [[nodiscard]] virtual bool IsQueued(const Series& series) const = 0;
    // First in the queue: the one offered to (or being fetched by) the downloader.
    [[nodiscard]] virtual bool IsHead(const Series& series) const = 0;
    [[nodiscard]] virtual bool IsEmpty() const = 0;
    virtual void Add(const std::shared_ptr<Series>& series) = 0;
    // Out of the queue, state back to ready; neither the downloader nor the file is touched.
    virtual void Remove(const Series& series) = 0;
    // Bytes of the video still missing: the expected size without a file, 0 when complete.
    [[nodiscard]] virtual std::uint64_t MissingBytes(const Series& series) const = 0;
    // "Is its file complete?" for one pass over many episodes (a pack's lists); the one over the disk reads
    // each folder once for the whole pass.
    [[nodiscard]] virtual std::function<bool(const Series&)> CompleteFilesPass() const {
        return [this](const Series& series) { return MissingBytes(series) == 0; };
    }
};

}  // namespace video
