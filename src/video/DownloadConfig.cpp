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
    if (_sndManager) _sndManager->PlaySound(kMusicKey, framework::SoundGroup::Music, framework::SoundManager::MusicTag, true, true, {});
}

bool DownloadConfig::IsValidFile(std::string_view text) const {
    _checked = CatalogueFile::Parse(std::string(text), [this](std::string_view line) { Log(line); });
    return _checked.has_value();
}

void DownloadConfig::Replaced() {
    if (_videoConfig && !_videoConfig->IsLoaded) _videoConfig->DownloadedCatalogue = std::move(_checked);
    _checked.reset();
}

}  // namespace video
