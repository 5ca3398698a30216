#pragma once
// A saved-data service: one record of type T in the cache file "Saves", read at initialisation and written
// when asked. T maps to JSON (ReadJson / WriteJson).

#include <optional>
#include <string_view>

#include "framework/FileManager.h"
#include "platform/Container.h"
#include "platform/LifecycleHooks.h"

namespace framework {

// Base of the records that such a service keeps.
class AbstractSavesData {};

template <class T>
class AbstractSavesService : public platform::IInitializable {
public:
    static constexpr std::string_view SaveFileName = "Saves";
    // Where an unreadable "Saves" file is kept before anything replaces it.
    static constexpr std::string_view UnreadableSaveFileName = "Saves.unreadable";

    AbstractSavesService() = default;
    explicit AbstractSavesService(const FileManager& fileManager) : _fileManager(&fileManager) {}

    // Needs FileManager.
    void Inject(platform::Container& container) { _fileManager = &container.Resolve<FileManager>(); }
    void Initialize() override { Load(); }

    // The stored record, passed through ProcessingSaves; without one, the default, which is then saved.
    virtual void Load() {
        if (!_fileManager) return;
        std::optional<T> loaded = _fileManager->template Load<T>(SaveFileName);
        if (loaded) loaded = ProcessingSaves(std::move(*loaded));
        _savesData = std::move(loaded);
        if (_savesData) return;
        _savesData = LoadDefault();
        if (!_savesData) return;
        // A file that no longer reads is kept aside rather than lost under the default.
        if (_fileManager->IsFileExists(SaveFileName))
            (void)_fileManager->SaveBytes(UnreadableSaveFileName, _fileManager->LoadBytes(SaveFileName));
        (void)Save();
    }

    // Writes the held record; false when none is held or the file could not be written.
    virtual bool Save() {
        if (!_fileManager || !_savesData) return false;
        return _fileManager->Save(SaveFileName, *_savesData);
    }

    [[nodiscard]] const std::optional<T>& SavesData() const { return _savesData; }

protected:
    // The loaded record as the service keeps it (a newer layout, repaired values); none drops it.
    virtual std::optional<T> ProcessingSaves(T saves) { return saves; }
    // The record of a first start; none keeps nothing and writes nothing.
    virtual std::optional<T> LoadDefault() { return std::nullopt; }

    std::optional<T> _savesData;

private:
    const FileManager* _fileManager = nullptr;
};

}  // namespace framework
