/*
 * Accepts a downloaded games list only when GamesList::Parse yields a result.
 */
#include "video/DownloadGamesCfg.h"

#include "video/GameConfig.h"

namespace video {

bool DownloadGamesCfg::IsValidFile(std::string_view text) const { return GamesList::Parse(text, [this](std::string_view line) { Log(line); }).has_value(); }

}  // namespace video
