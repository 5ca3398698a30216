/*
 * Turns what lies on disk into the loaded catalogue in two halves: Plan gathers what a read needs
 * into one value, and Apply puts the read's outcome into VideoConfig and VideoManager. The read in
 * between runs here, or earlier through VideoConfig's PendingRead, which both steps share.
 * LoadConfig must therefore look for a pending read before planning a new one. Both steps raise
 * their event even when there was nothing to do.
 */
#include "video/LoadConfig.h"

#include <system_error>

#include "platform/Container.h"
#include "video/ConfigDownloadStep.h"
#include "video/CrossPromoController.h"
#include "video/VideoConfig.h"
#include "video/VideoManager.h"
#include "video/VodDirs.h"

namespace video {

void LoadConfig::Inject(platform::Container& container) {
    ConfigLoadStep::Inject(container);
    _videoCfg = container.TryResolve<VideoConfig>();
    _videoManager = container.TryResolve<VideoManager>();
    _crossPromoController = container.TryResolve<CrossPromoController>();
}

std::optional<CatalogueReadPlan> LoadConfig::Plan() const {
    if (!_videoCfg || (_videoCfg->IsLoaded && !_videoCfg->DownloadedCatalogueFile)) return std::nullopt;
    CatalogueReadPlan plan;
    plan.downloaded = _videoCfg->DownloadedCatalogueFile;
    plan.load = !_videoCfg->IsLoaded;
    plan.files = Reader().Source("config.json", VodDirs::DefaultVideoCfgPath);
    plan.realFile = plan.files.dataFile;
    plan.manager = _videoManager;
    // The entries are needed only when the catalogue is to be built; once it is loaded, a plan
    // serves just the download.
    if (_crossPromoController && plan.load) plan.crossPromo = _crossPromoController->GetCrossPromoSeriesFor(LanguagePack{});
    return plan;
}

void LoadConfig::Execute() {
    if (_videoCfg && _videoCfg->PendingRead.Pending()) {
        Apply(_videoCfg->PendingRead.Take());
    } else if (auto plan = Plan()) {
        Apply(CatalogueRead::Run(*plan));
    }
    InvokeEvent();
}

void LoadConfig::Apply(CatalogueReadOutcome outcome) {
    for (const auto& line : outcome.log) Say(line);
    // Taking the path out first ends the recursion below: the second Plan sees no download and
    // reads the real file, so Apply calls itself once at most.
    if (auto downloaded = std::exchange(_videoCfg->DownloadedCatalogueFile, std::nullopt)) {
        const auto real = Reader().Source("config.json", {}).dataFile;
        std::error_code error;
        if (outcome.download == CatalogueReadOutcome::Download::Invalid) {
            std::filesystem::remove(*downloaded, error);
        } else if (outcome.download == CatalogueReadOutcome::Download::Valid &&
                   !ConfigDownloadStep::MoveOver(*downloaded, real, Reader().SayLog()) && !_videoCfg->IsLoaded) {
            // The download could not become the real file, so the catalogue is the real file's after all.
            Apply(CatalogueRead::Run(*Plan()));
            return;
        }
    }
    if (_videoCfg->IsLoaded || !outcome.catalogue) return;
    _videoCfg->Languages = std::move(*outcome.catalogue);
    // Noted before the ids are filled in, since AdoptIndex is told whether this read's ids were
    // taken; ids already there are kept.
    const bool numbered = _videoCfg->UniqueSeriesIds.empty();
    if (numbered) _videoCfg->UniqueSeriesIds = std::move(outcome.ids);
    if (_videoManager) _videoManager->AdoptIndex(std::move(outcome.index), numbered);
    _videoCfg->IsLoaded = true;
}

void ReadConfigAhead::Execute() {
    if (_videoCfg && !_videoCfg->PendingRead.Pending())
        if (auto plan = Plan()) _videoCfg->PendingRead.Start(std::move(*plan));
    InvokeEvent();
}

}  // namespace video
