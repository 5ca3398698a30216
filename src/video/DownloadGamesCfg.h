#pragma once
#include "video/ConfigDownloadStep.h"

namespace video {

// Downloads the games list (served as "CfgGames.json", kept as "GamesConfig.json").
class DownloadGamesCfg : public ConfigDownloadStep {
protected:
    [[nodiscard]] FileNames Files() const override { return {"GamesConfig.json", "GamesConfig_temp.json"}; }
    [[nodiscard]] std::string Url(const VodConsts& consts) const override { return consts.ServerGamesUrl + "/CfgGames.json"; }
    [[nodiscard]] bool IsValidFile(std::string_view text) const override;
};

}  // namespace video
