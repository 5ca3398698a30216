#include "video/LoadPromoConfig.h"

#include "framework/IDebugService.h"
#include "platform/AppPaths.h"
#include "platform/Container.h"
#include "platform/ResourceStore.h"
#include "video/ConfigText.h"
#include "video/CrossPromoController.h"
#include "video/VodDirs.h"

namespace video {

void LoadPromoConfig::Inject(platform::Container& container) {
    _crossPromoController = container.TryResolve<CrossPromoController>();
    _resources = container.TryResolve<platform::ResourceStore>();
    _debug = container.TryResolve<framework::IDebugService>();
    if (auto* paths = container.TryResolve<platform::AppPaths>()) _dataDir = paths->dataDir;
}

void LoadPromoConfig::Execute() {
    if (!_crossPromoController || _crossPromoController->IsLoaded) {
        InvokeEvent();
        return;
    }
    auto log = [this](std::string_view line) {
        if (_debug) _debug->Log(line);
    };
    std::optional<CrossPromoData> data;
    if (!_dataDir.empty())
        if (auto text = ConfigText::ReadFile(_dataDir / "CrossPromoConfig.json")) data = CrossPromoData::Parse(*text, log);
    if (!data && _resources) {
        if (auto shipped = _resources->LoadText(VodDirs::DefaultCrossPromoCfgPath)) data = CrossPromoData::Parse(*shipped, log);
    }
    _crossPromoController->SetCrossPromoData(data ? std::move(*data) : CrossPromoData{});
    _crossPromoController->IsLoaded = true;
    InvokeEvent();
}

}  // namespace video
