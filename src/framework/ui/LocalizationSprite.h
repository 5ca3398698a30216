#pragma once
// Swaps its sprites to the current language's picture: the frame named "<key>_<code>" ("logo_pt-br").

#include <string>
#include <utility>
#include <vector>

#include "framework/ui/AbstractLocalizedObjects.h"
#include "platform/Handle.h"

namespace framework {

class UniversalSprite;

class LocalizationSprite : public AbstractLocalizedObjects {
public:
    LocalizationSprite() = default;
    explicit LocalizationSprite(std::string key) : _key(std::move(key)) {}

    // Scene data.
    void SetSprites(const std::vector<UniversalSprite*>& sprites);
    void SetKey(std::string key) { _key = std::move(key); }

protected:
    void Refresh(const std::string& languageCode) override;

private:
    std::vector<platform::Handle<UniversalSprite>> _sprites;
    std::string _key;
};

}  // namespace framework
