#pragma once
#include "video/ConfigDownloadStep.h"

namespace framework {
class SoundManager;
}

namespace video {

// Downloads the catalogue "config.json"; also starts the background music that plays across scenes.
class DownloadConfig : public ConfigDownloadStep {
public:
    static constexpr std::string_view kMusicKey = "bg_music1";

    void Inject(platform::Container& container) override;

protected:
    [[nodiscard]] FileNames Files() const override { return {"config.json", "config_temp.json"}; }
    [[nodiscard]] std::string Url(const VodConsts& consts) const override { return consts.ServerVideoUrl + "/config.json"; }
    [[nodiscard]] bool IsValidFile(std::string_view text) const override;
    void BeforeDownload() override;
    // Handed to the catalogue's load, whose read checks it off the main thread (reading a large catalogue
    // would not fit in the frame the download completes in).
    void Downloaded() override;

private:
    framework::SoundManager* _sndManager = nullptr;
};

}  // namespace video
