#include "video/LoadConfig.h"

#include "platform/Container.h"
#include "video/CatalogueFile.h"
#include "video/VideoConfig.h"
#include "video/VideoManager.h"
#include "video/VodDirs.h"

namespace video {

void LoadConfig::Inject(platform::Container& container) {
    ConfigLoadStep::Inject(container);
    _videoCfg = container.TryResolve<VideoConfig>();
    _videoManager = container.TryResolve<VideoManager>();
}

void LoadConfig::Execute() {
    if (!_videoCfg || _videoCfg->IsLoaded) {
        InvokeEvent();
        return;
    }
    auto catalogue = std::move(_videoCfg->DownloadedCatalogue);
    _videoCfg->DownloadedCatalogue.reset();
    if (!catalogue) catalogue = LoadRecord<Catalogue>("config.json", VodDirs::DefaultVideoCfgPath, CatalogueFile::Parse);
    if (!catalogue) {
        Say("Catalogue: neither config.json nor the shipped copy holds a catalogue");
        catalogue.emplace();
    }
    _videoCfg->Languages = std::move(*catalogue);
    for (auto& pack : _videoCfg->Languages)
        for (auto& season : pack.Seasons)
            for (auto& series : season->Series) {
                series->Season = season.get();
                series->SetManager(_videoManager);
            }
    _videoCfg->IsLoaded = true;
    _videoCfg->InjectCrossPromoSeries();
    InvokeEvent();
}

}  // namespace video
