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

template <platform::json::RecordOf<SoundItem> R, class Field>
void JsonFields(R& item, Field&& field) {
    field("SoundId", item.SoundId);
    field("Volume", item.Volume);
    field("ClipResourcesPath", item.ClipResourcesPath);
    field("_scenes", item._scenes);
}

}  // namespace framework
