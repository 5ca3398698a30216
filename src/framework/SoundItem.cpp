/*
 * Maps one sound record to and from JSON under the same four field names in both directions.
 * JsonFields in the header lists them too, so a renamed or added field has to change in all three
 * places.
 */
#include "framework/SoundItem.h"

namespace framework {

void ReadJson(const platform::json::Json& j, SoundItem& item) {
    platform::json::Read(j, "SoundId", item.SoundId);
    platform::json::Read(j, "Volume", item.Volume);
    platform::json::Read(j, "ClipResourcesPath", item.ClipResourcesPath);
    platform::json::Read(j, "_scenes", item._scenes);
}

void WriteJson(platform::json::Json& j, const SoundItem& item) {
    platform::json::Write(j, "SoundId", item.SoundId);
    platform::json::Write(j, "Volume", item.Volume);
    platform::json::Write(j, "ClipResourcesPath", item.ClipResourcesPath);
    platform::json::Write(j, "_scenes", item._scenes);
}

}  // namespace framework
