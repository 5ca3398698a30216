/*
 * Keeps track of which language's object is on show and swaps it at each refresh. Refresh hides
 * the current object, picks the next by language code with the default as fallback, and shows
 * that. Objects are held as handles and looked up at each use, so an empty one is skipped.
 */
#include "framework/ui/LocalizationSceneObject.h"

#include "platform/GameObject.h"

namespace framework {

namespace {
platform::Handle<platform::GameObject> HandleOf(platform::GameObject* object) {
    return object ? object->GetHandle() : platform::Handle<platform::GameObject>{};
}
}  // namespace

SceneObjectLocalizationData::SceneObjectLocalizationData(std::string languageCode, platform::GameObject* object)
    : _languageCode(std::move(languageCode)), _object(HandleOf(object)) {}

void LocalizationSceneObject::SetDefaultObject(platform::GameObject* object) { _defaultObject = HandleOf(object); }

// Gives the first Refresh an object to hide, so the default has to be set before this runs.
void LocalizationSceneObject::Awake() { _currentObject = _defaultObject; }

void LocalizationSceneObject::Refresh(const std::string& languageCode) {
    if (auto* current = _currentObject.Get()) current->SetActive(false);
    _currentObject = _defaultObject;
    for (const auto& data : _objectsData)
        if (data.LanguageCode() == languageCode) {
            // The first entry with the code wins. If its object is gone the handle is empty, and
            // nothing is shown rather than the default.
            _currentObject = HandleOf(data.Object());
            break;
        }
    if (auto* current = _currentObject.Get()) current->SetActive(true);
}

}  // namespace framework
