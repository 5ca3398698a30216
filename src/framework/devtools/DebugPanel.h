#pragma once
// The developer overlay of retained widgets: a list of modules and the view of the chosen one, opened and
// closed by its own controls, and the strip of game actions. A hidden activation button switches the whole
// panel on and off; that switch is stored. While open, the panel holds the sprite interface's input off.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/SerializedPrefs.h"
#include "framework/devtools/AbstractDebugModule.h"
#include "framework/devtools/DebugGameActions.h"
#include "framework/devtools/DebugModuleView.h"
#include "platform/Component.h"
#include "platform/LifecycleHooks.h"

namespace platform {
class BuildInfo;
class IImmediateGui;
}  // namespace platform

namespace framework {

class DebugFactory;
class InputBlockManager;

class DebugPanel : public platform::Component, public platform::IInitializable {
public:
    static constexpr std::string_view EnabledPrefsName = "DEBUG_PANEL_ENABLED";
    // Makes one module of the template's list; none when what the module needs is not bound.
    using ModuleMaker = std::function<std::shared_ptr<AbstractDebugModule>(platform::Container&)>;

    // Template data: the modules, in display order.
    void SetModuleMakers(std::vector<ModuleMaker> makers) { moduleMakers_ = std::move(makers); }

    void Inject(platform::Container& container) override;
    void Initialize() override;

    [[nodiscard]] bool Enabled() const { return enabled_; }
    // Shows or hides the whole panel and stores the choice.
    void SetEnabled(bool on);
    // Opens or closes the panel; ignored while the panel is disabled.
    void SetState(bool open);
    [[nodiscard]] bool IsOpen() const { return panelRootActive_; }

    [[nodiscard]] DebugModuleView& ModuleView() { return _moduleView; }
    [[nodiscard]] ModulesListScrollableObject& ModulesList() { return _modulesListScrollableObject; }
    [[nodiscard]] DebugGameActions& GameActions() { return _gameActions; }
    [[nodiscard]] const std::vector<std::shared_ptr<AbstractDebugModule>>& Modules() const { return _modules; }

    // The panel's controls for the GUI pass; public so a test can draw it into a recording facade.
    void DrawGui(platform::IImmediateGui& gui);

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LiftInputBlock();

    std::vector<ModuleMaker> moduleMakers_;
    std::vector<std::shared_ptr<AbstractDebugModule>> _modules;
    ModulesListScrollableObject _modulesListScrollableObject;
    DebugModuleView _moduleView;
    DebugGameActions _gameActions;
    std::optional<SerializedPrefsBool> _enabledSavedValue;
    const platform::BuildInfo* buildInfo_ = nullptr;
    InputBlockManager* inputBlock_ = nullptr;
    platform::IImmediateGui* gui_ = nullptr;
    platform::Subscription guiPass_;
    bool enabled_ = true;
    bool panelRootActive_ = false;
};

}  // namespace framework
