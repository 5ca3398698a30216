#pragma once
// The catalogue's read at start, made to run on a thread of its own while the logo plays: the check of a
// freshly downloaded "config.json", else the data folder's file, else the shipped copy; then every episode
// linked to its season and the service, the cross-promotion entries put in, the episodes numbered and the
// look-ups built. It needs nothing of the app: all it reads comes in the plan, by value, and its log lines
// are kept for the main thread to write.

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "video/CatalogueIndex.h"
#include "video/ConfigRecordReader.h"
#include "video/LanguagePack.h"
#include "video/SeriesIdTable.h"

namespace video {

class VideoManager;

struct CatalogueReadPlan {
    // A download to check first: when it holds a catalogue, that is the one loaded.
    std::optional<std::filesystem::path> downloaded;
    std::filesystem::path realFile;  // the file a good download replaces (named in the log)
    // False once the catalogue is loaded: the download is only checked.
    bool load = true;
    ConfigRecordSource files;
    // The service every episode is linked to; only its address is stored.
    const VideoManager* manager = nullptr;
    // The cross-promotion entries as made for no pack; each pack gets copies whose season is its first one.
    std::vector<std::shared_ptr<Series>> crossPromo;
};

struct CatalogueReadOutcome {
    enum class Download { None, Valid, Invalid };
    Download download = Download::None;
    // With `load`: the catalogue (empty when no file held one), numbered, its ids and its index.
    std::optional<Catalogue> catalogue;
    SeriesIdTable ids;
    CatalogueIndex index;
    std::vector<std::string> log;
};

class CatalogueRead {
public:
    // The whole read on the calling thread.
    [[nodiscard]] static CatalogueReadOutcome Run(const CatalogueReadPlan& plan);

    void Start(CatalogueReadPlan plan);
    [[nodiscard]] bool Pending() const { return future_.valid(); }
    // What the started read gave, once it is done (the caller waits here until then).
    [[nodiscard]] CatalogueReadOutcome Take();

private:
    std::future<CatalogueReadOutcome> future_;
};

}  // namespace video
