#include "video/LoadConfig.h"

#include "framework/IDebugService.h"
#include "platform/AppPaths.h"
#include "platform/Container.h"
#include "platform/ResourceStore.h"
#include "video/CatalogueFile.h"
#include "video/ConfigText.h"
#include "video/VideoConfig.h"
#include "video/VideoManager.h"
#include "video/VodDirs.h"

namespace video {

void LoadConfig::Inject(platform::Container& container) {
    _videoCfg = container.TryResolve<VideoConfig>();
    _videoManager = container.TryResolve<VideoManager>();
    _resources = container.TryResolve<platform::ResourceStore>();
    _debug = container.TryResolve<framework::IDebugService>();
    if (auto* paths = container.TryResolve<platform::AppPaths>()) _dataDir = paths->dataDir;
}

void LoadConfig::Execute() {
    if (!_videoCfg || _videoCfg->IsLoaded) {
        InvokeEvent();
        return;
    }
    auto log = [this](std::string_view line) {
        if (_debug) _debug->Log(line);
    };
    std::optional<Catalogue> catalogue;
    if (!_dataDir.empty())
        if (auto text = ConfigText::ReadFile(_dataDir / "config.json")) catalogue = CatalogueFile::Parse(*text, log);
    if (!catalogue) {
        std::optional<std::string> shipped;
        if (_resources) shipped = _resources->LoadText(VodDirs::DefaultVideoCfgPath);
        if (shipped) catalogue = CatalogueFile::Parse(*shipped, log);
    }
    if (!catalogue) {
        log("Catalogue: neither config.json nor the shipped copy holds a catalogue");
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
