/*
 * Hands the cross-promotion entries to CrossPromoController, whose IsLoaded flag turns later runs
 * into a bare event.
 */
#include "video/LoadPromoConfig.h"

#include "platform/Container.h"
#include "video/CrossPromoController.h"
#include "video/CrossPromoData.h"
#include "video/VodDirs.h"

namespace video {

void LoadPromoConfig::Inject(platform::Container& container) {
    ConfigLoadStep::Inject(container);
    _crossPromoController = container.TryResolve<CrossPromoController>();
}

void LoadPromoConfig::Execute() {
    if (!_crossPromoController || _crossPromoController->IsLoaded) {
        InvokeEvent();
        return;
    }
    auto data = LoadRecord<CrossPromoData>("CrossPromoConfig.json", VodDirs::DefaultCrossPromoCfgPath, CrossPromoData::Parse);
    // A failed load still replaces the controller's data, with an empty record, and the flag below
    // then keeps the step from trying again.
    _crossPromoController->SetCrossPromoData(data ? std::move(*data) : CrossPromoData{});
    _crossPromoController->IsLoaded = true;
    InvokeEvent();
}

}  // namespace video
