#pragma once
// Makes, under its own object, a copy of the object template made for the current language (the key's
// template under "Localization/Prefabs/<code>/"), through the container so its components are injected.
// The copy made before goes at every refresh; a language without a template leaves nothing.

#include <string>
#include <utility>

#include "framework/ui/AbstractLocalizedObjects.h"
#include "platform/Handle.h"

namespace platform {
class GameObject;
}

namespace framework {

class LocalizationTemplateObject : public AbstractLocalizedObjects {
public:
    LocalizationTemplateObject() = default;
    explicit LocalizationTemplateObject(std::string key) : _key(std::move(key)) {}

    void Inject(platform::Container& container) override;
    void SetKey(std::string key) { _key = std::move(key); }
    [[nodiscard]] platform::GameObject* CurrentInstance() const { return _currentInstance.Get(); }

protected:
    void Refresh(const std::string& languageCode) override;

private:
    platform::Container* _diContainer = nullptr;
    std::string _key;
    platform::Handle<platform::GameObject> _currentInstance;
};

}  // namespace framework
