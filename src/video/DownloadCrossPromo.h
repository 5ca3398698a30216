#pragma once
#include "video/ConfigDownloadStep.h"

namespace platform {
class IPreferenceStore;
}

namespace video {

// Downloads the cross-promotion list; first tells whether this is a first launch (no games folder yet), as
// no cross-promotion entry is shown then.
class DownloadCrossPromo : public ConfigDownloadStep {
public:
    void Inject(platform::Container& container) override;

protected:
    [[nodiscard]] FileNames Files() const override { return {"CrossPromoConfig.json", "CrossPromoConfig_temp.json"}; }
    [[nodiscard]] std::string Url(const VodConsts& consts) const override {
        return consts.ServerCrossPromoUrl + "/CrossPromoConfig.json";
    }
    [[nodiscard]] bool IsValidFile(std::string_view text) const override;
    void BeforeDownload() override;

private:
    platform::IPreferenceStore* _preferences = nullptr;
};

}  // namespace video
