#pragma once
// Shows the scene object made for the current language (a title drawn as a picture per language), or the
// default object for languages without one. Only the object shown before is hidden, so every
// per-language object starts hidden in the scene.

#include <string>
#include <utility>
#include <vector>

#include "framework/ui/AbstractLocalizedObjects.h"
#include "platform/Handle.h"

namespace platform {
class GameObject;
}

namespace framework {

class SceneObjectLocalizationData {
public:
    SceneObjectLocalizationData(std::string languageCode, platform::GameObject* object);
    [[nodiscard]] const std::string& LanguageCode() const { return _languageCode; }
    [[nodiscard]] platform::GameObject* Object() const { return _object.Get(); }

private:
    std::string _languageCode;
    platform::Handle<platform::GameObject> _object;
};

class LocalizationSceneObject : public AbstractLocalizedObjects {
public:
    // Scene data.
    void SetDefaultObject(platform::GameObject* object);
    void AddObject(std::string languageCode, platform::GameObject* object) { _objectsData.emplace_back(std::move(languageCode), object); }

    [[nodiscard]] platform::GameObject* CurrentObject() const { return _currentObject.Get(); }

protected:
    void Awake() override;
    void Refresh(const std::string& languageCode) override;

private:
    platform::Handle<platform::GameObject> _defaultObject;
    std::vector<SceneObjectLocalizationData> _objectsData;
    platform::Handle<platform::GameObject> _currentObject;
};

}  // namespace framework
