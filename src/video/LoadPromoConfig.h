#pragma once
#include "video/ConfigLoadStep.h"

namespace video {

class CrossPromoController;

// Loads the cross-promotion list once per process: "CrossPromoConfig.json", else the shipped copy, else an
// empty list.
class LoadPromoConfig : public ConfigLoadStep {
public:
    void Inject(platform::Container& container) override;
    void Execute() override;

private:
    CrossPromoController* _crossPromoController = nullptr;
};

}  // namespace video
