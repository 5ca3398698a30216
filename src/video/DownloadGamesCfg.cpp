#include "video/DownloadGamesCfg.h"

#include "video/GameConfig.h"

namespace video {

bool DownloadGamesCfg::IsValidFile(std::string_view text) const { return GamesList::Parse(text, {}).has_value(); }

}  // namespace video
