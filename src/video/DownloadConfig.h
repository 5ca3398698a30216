#pragma once
#include <optional>

#include "video/LanguagePack.h"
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
    void Replaced() override;

private:
    framework::SoundManager* _sndManager = nullptr;
    // What the last check read, handed to the load step once the file is replaced.
    mutable std::optional<Catalogue> _checked;
};

}  // namespace video
