/*
 * Loads a catalogue and prepares it for use, on the caller's thread or one of its own. Run tries
 * the download, then the plan's files, then settles for an empty catalogue; it links and numbers
 * the episodes, adds the cross-promotion entries and builds the index last, so that it covers
 * them. Start hands the plan to a task running Run, and Take collects the outcome, log lines
 * included.
 */
#include "video/CatalogueRead.h"

#include <string_view>
#include <utility>

#include "video/CatalogueFile.h"
#include "video/ConfigDownloadStep.h"
#include "video/ConfigText.h"
#include "video/CrossPromoData.h"
#include "video/VideoConfig.h"
#include "video/VideoManager.h"

namespace video {

namespace {

// Each pack gets its own entry objects, as the cross-promotion controller makes them for the pack.
std::vector<std::shared_ptr<Series>> EntriesFor(const CatalogueReadPlan& plan, const LanguagePack& pack) {
    std::vector<std::shared_ptr<Series>> entries;
    entries.reserve(plan.crossPromo.size());
    Season* firstSeason = pack.Seasons.empty() ? nullptr : pack.Seasons.front().get();
    for (const auto& made : plan.crossPromo) {
        auto entry = std::make_shared<Series>(*made);
        // Copying the record alone would leave the copies sharing one CrossPromoGame object.
        if (made->CrossPromoGame) entry->CrossPromoGame = std::make_shared<const CrossPromoGame>(*made->CrossPromoGame);
        entry->Season = firstSeason;
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

CatalogueReadOutcome CatalogueRead::Run(const CatalogueReadPlan& plan) {
    CatalogueReadOutcome outcome;
    const ConfigRecordSource::Log log = [&outcome](std::string_view line) { outcome.log.emplace_back(line); };
    std::optional<Catalogue> catalogue;
    if (plan.downloaded) {
        auto text = ConfigText::ReadFile(*plan.downloaded);
        if (text) catalogue = CatalogueFile::Parse(*text, log);
        outcome.download = catalogue ? CatalogueReadOutcome::Download::Valid : CatalogueReadOutcome::Download::Invalid;
        if (!catalogue) log(ConfigDownloadStep::NotValidLine(*plan.downloaded, plan.realFile));
    }
    // For a check only, the parsed catalogue is dropped here; the verdict and log lines still go
    // back.
    if (!plan.load) return outcome;
    if (!catalogue)
        catalogue = plan.files.Load<Catalogue>(log, [](const ConfigText::Text& text, const ConfigRecordSource::Log& say) {
            return CatalogueFile::Parse(text, say);
        });
    if (!catalogue) {
        log("Catalogue: neither config.json nor the shipped copy holds a catalogue");
        catalogue.emplace();
    }
    // Numbered before the cross-promotion entries go in: they take no number, so the numbers are the ones
    // NumberEpisodes gives after, and the one walk also links every episode.
    VideoManager::NumberInPacks(*catalogue, [&plan](Season& season, Series& series) {
        series.Season = &season;
        series.SetManager(plan.manager);
    });
    VideoConfig::InjectCrossPromoSeries(*catalogue, [&plan](const LanguagePack& pack) { return EntriesFor(plan, pack); });
    outcome.index.Build(*catalogue, &outcome.ids);
    // The move changes the catalogue's own address, which the index still holds, so MovedTo must
    // name its final place before IsCurrentFor can be true.
    outcome.catalogue = std::move(catalogue);
    return outcome;
}

void CatalogueRead::Start(CatalogueReadPlan plan) {
    future_ = std::async(std::launch::async, [plan = std::move(plan)] { return Run(plan); });
}

// get() empties the future, so Pending turns false and each Start allows one Take.
CatalogueReadOutcome CatalogueRead::Take() { return future_.get(); }

}  // namespace video
