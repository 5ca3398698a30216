/*
 * Prepares, checks and hands over the catalogue download: the old path is forgotten first, and a
 * finished file is passed on by its temporary path.
 */
#include "video/DownloadConfig.h"

#include "framework/SoundManager.h"
#include "platform/Container.h"
#include "video/CatalogueFile.h"
#include "video/VideoConfig.h"

namespace video {

void DownloadConfig::Inject(platform::Container& container) {
    ConfigDownloadStep::Inject(container);
    _sndManager = container.TryResolve<framework::SoundManager>();
}

void DownloadConfig::BeforeDownload() {
    // Otherwise a failed download would leave the path of an earlier one to be taken up.
    if (_videoConfig) _videoConfig->DownloadedCatalogueFile.reset();
    if (_sndManager) _sndManager->PlaySound(kMusicKey, framework::SoundGroup::Music, framework::SoundManager::MusicTag, true, true, {});
}

bool DownloadConfig::IsValidFile(std::string_view text) const {
    return CatalogueFile::Parse(std::string(text), [this](std::string_view line) { Log(line); }).has_value();
}

void DownloadConfig::Downloaded() {
    // With no VideoConfig to take the path, the real file is replaced here.
    if (!_videoConfig) {
        ReplaceRealFile();
        return;
    }
    _videoConfig->DownloadedCatalogueFile = CfgPathTemp();
}

}  // namespace video
