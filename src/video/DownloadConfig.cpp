#include "video/DownloadConfig.h"

#include "framework/SoundManager.h"
#include "platform/Container.h"
#include "video/CatalogueFile.h"

namespace video {

void DownloadConfig::Inject(platform::Container& container) {
    ConfigDownloadStep::Inject(container);
    _sndManager = container.TryResolve<framework::SoundManager>();
}

void DownloadConfig::BeforeDownload() {
    if (_sndManager) _sndManager->PlaySound(kMusicKey, framework::SoundGroup::Music, framework::SoundManager::MusicTag, true, true, {});
}

bool DownloadConfig::IsValidFile(std::string_view text) const {
    return CatalogueFile::Parse(text, [this](std::string_view line) { Log(line); }).has_value();
}

}  // namespace video
