#pragma once
#include <string>
#include <vector>

#include "framework/LevelId.h"
#include "platform/Json.h"

namespace framework {

// One entry of the sound list. The clip cache keys on the record object, not on its key.
class SoundItem {
public:
    std::string SoundId;
    // The sound's own factor of the audio source's full volume.
    float Volume = 1.0f;
    // Resource path without extension; a "/ru/" folder in it stands for the current language's folder.
    std::string ClipResourcesPath;
    // The scenes whose arrival preloads the clip.
    std::vector<LevelId> _scenes;

    SoundItem() = default;
    explicit SoundItem(std::string soundId) : SoundId(std::move(soundId)) {}

    [[nodiscard]] std::vector<LevelId> Scenes() const { return _scenes; }
};

void ReadJson(const platform::json::Json& j, SoundItem& item);
void WriteJson(platform::json::Json& j, const SoundItem& item);

}  // namespace framework
