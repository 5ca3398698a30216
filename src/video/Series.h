#pragma once
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>

#include "video/SeriesState.h"

namespace video {

struct CrossPromoGame;
struct Season;
class VideoManager;

// One episode of the catalogue, or a pseudo-episode that stands for another app (IsCrossPromo).
class Series {
public:
    Series() = default;
    // The descriptions kept in `texts`, which outlives the record: the arena of a block of records read
    // together, so that a catalogue's long texts cost no allocation each.
    explicit Series(std::pmr::memory_resource* texts) : Desctription(texts), DesctriptionForSearch(texts) {}
    // A copy keeps its texts in storage of its own; so does a "move", which copies, so that no record
    // ever points into another block's arena.
    Series(const Series&) = default;
    Series& operator=(const Series&) = default;

    // Catalogue fields, as in "config.json". The ones that every walk over the catalogue reads (numbering,
    // linking, the look-ups' index) come first, next to the run-time fields those walks read and write, so
    // that such a walk touches one stretch of each record.
    std::string ID;  // the video's file name; unique across the catalogue
    std::uint64_t Preview32Size = 0;  // 0: the small picture ships with the app

    // Run-time fields, never read from or written to a file.
    video::Season* Season = nullptr;  // the season that holds the episode
    std::int32_t Index = 0;  // number within its pack from 1; 0 for cross-promotion entries
    SeriesState State = SeriesState::IsReady;
    bool IsCrossPromo = false;

private:
    // Among the fields the catalogue's read walks: it links every episode to the service.
    const VideoManager* manager_ = nullptr;

public:
    // The other catalogue fields.
    bool IsNew = false;
    std::string Name;
    std::uint64_t NormalQualityVideoSize = 0;
    std::uint64_t LowQualityVideoSize = 0;
    std::uint64_t Preview512Size = 0;
    std::uint64_t Preview256Size = 0;
    std::pmr::string Desctription;
    std::pmr::string DesctriptionForSearch;
    std::string Duration;
    std::string NextButtonPush;  // seconds as text, "." as the decimal point

    std::shared_ptr<const video::CrossPromoGame> CrossPromoGame;

    void SetManager(const VideoManager* manager) { manager_ = manager; }
    [[nodiscard]] const VideoManager* Manager() const { return manager_; }

    // Derived from the service's quality; normal quality while no service is linked.
    [[nodiscard]] std::uint64_t ExpectedVideoSize() const;
    [[nodiscard]] std::uint64_t ExpectedPreviewSize() const;
    [[nodiscard]] std::string_view QualityDir() const;

    // NextButtonPush in seconds, whatever the device's number format; 0 when missing or unparsable.
    [[nodiscard]] double NextButtonPushSeconds() const;
    [[nodiscard]] static double ParseSeconds(std::string_view text);

private:
    [[nodiscard]] bool IsFullHd() const;
};

}  // namespace video
