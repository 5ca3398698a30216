#pragma once
#include <filesystem>

#include "framework/GameOperation.h"

namespace platform {
class ResourceStore;
}
namespace framework {
class IDebugService;
}

namespace video {

class CrossPromoController;

// Loads the cross-promotion list once per process: "CrossPromoConfig.json", else the shipped copy, else an
// empty list.
class LoadPromoConfig : public framework::GameOperation {
public:
    void Inject(platform::Container& container) override;
    void Execute() override;

private:
    CrossPromoController* _crossPromoController = nullptr;
    const platform::ResourceStore* _resources = nullptr;
    framework::IDebugService* _debug = nullptr;
    std::filesystem::path _dataDir;
};

}  // namespace video
