/*
 * Records before the download whether this is a first launch, and accepts the downloaded text only
 * if CrossPromoData can parse it.
 */
#include "video/DownloadCrossPromo.h"

#include <system_error>

#include "platform/Container.h"
#include "platform/PreferenceStore.h"
#include "video/CrossPromoController.h"
#include "video/CrossPromoData.h"
#include "video/VodDirs.h"

namespace video {

void DownloadCrossPromo::Inject(platform::Container& container) {
    ConfigDownloadStep::Inject(container);
    _preferences = container.TryResolve<platform::IPreferenceStore>();
}

void DownloadCrossPromo::BeforeDownload() {
    if (!_preferences || DataDir().empty()) return;
    std::error_code error;
    // The error code keeps this from throwing; a folder that cannot be examined counts as absent,
    // so 1 is stored, as on a first launch.
    bool gamesFolderExists = std::filesystem::is_directory(DataDir() / std::string(VodDirs::GamesDirName), error);
    _preferences->SetInt(CrossPromoController::kFirstLaunchKey, gamesFolderExists ? 0 : 1);
}

bool DownloadCrossPromo::IsValidFile(std::string_view text) const {
    return CrossPromoData::Parse(text, [this](std::string_view line) { Log(line); }).has_value();
}

}  // namespace video
