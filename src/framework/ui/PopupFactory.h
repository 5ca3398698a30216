#pragma once
// Turns popup ids into popups by the shipped table. Bound in whichever context carries the popup installer:
// popups are injected from that context. It registers itself with the manager when initialised and leaves
// again when its context ends.

#include <optional>
#include <vector>

#include "framework/ui/AbstractPopupScreen.h"
#include "framework/ui/PopupData.h"
#include "platform/LifecycleHooks.h"

namespace platform {
class Container;
class EngineLog;
class World;
}  // namespace platform

namespace framework {

class FileManager;
class PopupManager;

class PopupFactory : public platform::IInitializable, public platform::IDisposable {
public:
    // The table given as it is (tests, tools).
    explicit PopupFactory(std::vector<PopupData> data);
    // The table read from "Configs/PopupsConfig.json"; empty when the resource is missing.
    explicit PopupFactory(const FileManager& files);
    virtual ~PopupFactory() = default;

    void Inject(platform::Container& container);
    void Initialize() override;
    void Dispose() override;

    // The first record of that id; none (with an engine warning) when the table lacks it.
    [[nodiscard]] std::optional<PopupData> GetPopupData(PopupId popupId) const;
    // A new popup from the record's template, injected from this factory's context, inactive, under the
    // manager's object and on the popup layer. None (with an engine warning) when the template is missing
    // or its root carries no popup.
    virtual AbstractPopupScreen* Create(const PopupData& data, PopupArgs args);

    [[nodiscard]] const std::vector<PopupData>& Data() const { return _data; }

private:
    void Warn(const std::string& line) const;

    platform::Container* _container = nullptr;
    PopupManager* _popupManager = nullptr;
    platform::EngineLog* _log = nullptr;
    const std::vector<PopupData> _data;
};

}  // namespace framework
