#include "framework/ui/LocalizationSprite.h"

#include "framework/ui/LocalizedText.h"
#include "framework/ui/UniversalSprite.h"

namespace framework {

void LocalizationSprite::SetSprites(const std::vector<UniversalSprite*>& sprites) {
    _sprites = localized_text::HandlesOf(sprites);
}

void LocalizationSprite::Refresh(const std::string& languageCode) {
    const std::string name = _key + "_" + languageCode;
    for (const auto& handle : _sprites)
        if (auto* sprite = handle.Get()) sprite->SetSprite(name);
}

}  // namespace framework
