/*
 * Builds one frame name from the key and the language code at each refresh and sets it on every
 * sprite whose handle still resolves, so a changed key shows only from the next refresh.
 */
#include "framework/ui/LocalizationSprite.h"

#include "framework/ui/UniversalSprite.h"
#include "platform/HandleList.h"

namespace framework {

void LocalizationSprite::SetSprites(const std::vector<UniversalSprite*>& sprites) {
    _sprites = platform::HandlesOf(sprites);
}

void LocalizationSprite::Refresh(const std::string& languageCode) {
    const std::string name = _key + "_" + languageCode;
    for (const auto& handle : _sprites)
        if (auto* sprite = handle.Get()) sprite->SetSprite(name);
}

}  // namespace framework
