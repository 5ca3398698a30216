/*
 * Fills the debug panel's pages with labels, buttons and drop-downs that read or drive the game's
 * services. Modules look their services up in Inject, mostly as optional pointers, and most build
 * their widgets in InitInner, so injection has to come first. The button actions capture the
 * module and test the optional pointers at the click, so an unbound service makes that step do
 * nothing. Two modules are built through Make, which gives null when their main service is
 * unbound; scene and popup buttons close the panel after making their request.
 */
#include "framework/devtools/DebugModules.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "framework/GraphicPlatformController.h"
#include "framework/IAdvertismentVersionHolder.h"
#include "framework/IAnalyticsService.h"
#include "framework/IAskForConsent.h"
#include "framework/ILocalizationController.h"
#include "framework/IMonetizationController.h"
#include "framework/LevelChanger.h"
#include "framework/devtools/DebugPanel.h"
#include "framework/devtools/PopupsDefaultParams.h"
#include "framework/ui/PopupManager.h"
#include "platform/AppPaths.h"
#include "platform/Container.h"
#include "platform/EnumNames.h"
#include "platform/PreferenceStore.h"

namespace framework {
namespace {

const char* EnabledText(bool enabled) { return enabled ? "enabled" : "disabled"; }

// Keys of the first-launch windows that "Restart logo" asks again.
constexpr std::string_view kTermsOfUseAnswered = "TERMSOFUSE_ANSWERED";
constexpr std::string_view kUserAge = "USER_AGE";

// Only the file name goes into the button's label, not its folder; with no paths bound a general
// word stands in.
std::string StoreName(const platform::AppPaths* paths) { return paths ? paths->PreferencesFile().filename().string() : "preferences"; }

}  // namespace

std::shared_ptr<AbstractDebugModule> AppInfoDebugModule::Make(platform::Container& container) {
    if (!container.TryResolve<IAdvertismentVersionHolder>()) return nullptr;
    return container.Instantiate<AppInfoDebugModule>();
}

void AppInfoDebugModule::Inject(platform::Container& container) {
    AbstractDebugModule::Inject(container);
    _graphicPlatformController = container.TryResolve<GraphicPlatformController>();
    _localizationController = container.TryResolve<ILocalizationController>();
    _analyticsService = container.TryResolve<IAnalyticsService>();
    _advertismentVersionHolder = container.TryResolve<IAdvertismentVersionHolder>();
    _monetizationController = container.TryResolve<IMonetizationController>();
}

// The analytics line and the adapter versions are read once, here. Only the labels that Refresh
// writes can change when the page is shown again.
void AppInfoDebugModule::InitInner() {
    CreateSeparator("Common");
    _graphicPlatform = CreateLabel("Graphic platform", "");
    _language = CreateLabel("Language", "");
    _rawLanguage = CreateLabel("Raw language", "");
    // Made only when there is a controller, so this pointer can stay null after the page is built;
    // Refresh tests it for that reason.
    if (_monetizationController) _monetizationType = CreateLabel("Monetization Type", "");
    CreateLabel("Analytics", _analyticsService ? fmt::format("{} {}", _analyticsService->Name(), _analyticsService->Version()) : std::string(" "));
    // Must follow the labels above: Refresh writes to the platform and language labels without
    // testing them.
    Refresh();
    CreateSeparator("Advertisment");
    if (_advertismentVersionHolder)
        for (const auto& [adapter, version] : _advertismentVersionHolder->GetAdaptersVersions()) CreateLabel(adapter, version);
}

void AppInfoDebugModule::Refresh() {
    if (_graphicPlatformController) _graphicPlatform->SetText(platform::EnumToString(_graphicPlatformController->GraphicPlatform()));
    if (_localizationController) {
        _language->SetText(_localizationController->CurrentLanguageCode());
        _rawLanguage->SetText(_localizationController->CurrentRawLanguageCode());
    }
    if (_monetizationType && _monetizationController) _monetizationType->SetText(platform::EnumToString(_monetizationController->MonetizationType()));
}

// The labels are null until InitInner has run, so the test keeps Refresh from writing through null
// pointers. Afterwards each showing reads the current values again.
void AppInfoDebugModule::Show() {
    AbstractDebugModule::Show();
    if (_graphicPlatform) Refresh();
}

// Moves the average a tenth of the way to the new frame's time. From 0, with steady frames of
// 0.016 s, the first gives 0.0016 (1.6 ms, 625 fps) and the second 0.00304 (3.0 ms, 329 fps), so
// the reading needs some dozens of frames to settle.
void FpsMetre::Update(double unscaledDelta) {
    // Written as a negated comparison so that a NaN is skipped as well as zero and negative times.
    // Skipping them also keeps the first division below from meeting an average of zero. While the
    // meter is off the average stands still and goes on from there later.
    if (!enabled_ || !(unscaledDelta > 0)) return;
    _deltaTime += (static_cast<float>(unscaledDelta) - _deltaTime) * 0.1f;
    _label = fmt::format("{:.1f} ms ({:.0f} fps)", _deltaTime * 1000.0f, 1.0f / _deltaTime);
}

void FpsMetre::Draw(platform::IImmediateGui& gui) {
    if (!enabled_) return;
    const platform::Vec2 screen = gui.ScreenSize();
    // 1 on a screen 1080 pixels high; the floor of 0.3 takes over below a height of 324.
    const float scale = std::max(0.3f, screen.y / 1080.0f);
    // The box ends 10 design pixels from the right edge and 8 above the bottom: on 1920x1080 it
    // spans x 1590 to 1910 and y 1024 to 1072.
    gui.Label({screen.x - 330 * scale, screen.y - 56 * scale, 320 * scale, 48 * scale}, _label,
              {std::max(8, static_cast<int>(28 * scale)), platform::GuiAlignment::MiddleLeft, platform::Color::Yellow(),
               platform::Color{0, 0, 0, 0.55f}});
}

std::shared_ptr<AbstractDebugModule> SettingsDebugModule::Make(platform::Container& container) {
    if (!container.TryResolve<IMonetizationController>()) return nullptr;
    return container.Instantiate<SettingsDebugModule>();
}

void SettingsDebugModule::Inject(platform::Container& container) {
    AbstractDebugModule::Inject(container);
    _levelChanger = container.TryResolve<LevelChanger>();
    _askForConsent = container.TryResolve<IAskForConsent>();
    _monetizationController = container.TryResolve<IMonetizationController>();
    // Taken with Resolve, not TryResolve: the page and its actions use the store without testing
    // the pointer.
    _preferences = &container.Resolve<platform::IPreferenceStore>();
    _paths = container.TryResolve<platform::AppPaths>();
}

void SettingsDebugModule::InitInner() {
    CreateSeparator("Debug Settings");
    // The label is a getter, not a fixed text, so it can follow the state that the click has just
    // flipped.
    CreateButton([this] { return fmt::format("FPS metre: {}", EnabledText(fpsMetre.Enabled())); }, [this] { fpsMetre.SetEnabled(!fpsMetre.Enabled()); });

    CreateSeparator("Monetization Type");
    // Builds the action for one entry. The type is captured by value because the parameter is gone
    // by the time the entry is chosen.
    auto force = [this](MonetizationType type) {
        return [this, type] {
            if (_monetizationController) _monetizationController->SetForcedType(type);
        };
    };
    // Keep this in the same order as the entries below: an index found in this array selects the
    // entry at that index in the list.
    const MonetizationType forcedTypes[] = {MonetizationType::Unknown, MonetizationType::AdsPriority, MonetizationType::CustomPriority1};
    auto* monetization = CreateDropDown({{"PYMO Value", force(MonetizationType::Unknown)},
                                         {platform::EnumToString(MonetizationType::AdsPriority), force(MonetizationType::AdsPriority)},
                                         {platform::EnumToString(MonetizationType::CustomPriority1), force(MonetizationType::CustomPriority1)}});
    // Both lists start on what is stored, so the first choice is never lost to a list that shows another.
    const int storedType = _preferences->GetInt(IMonetizationController::DebugMonetizationTypePrefsName, 0);
    // A stored number that matches none of the three leaves the list on its first entry.
    for (int i = 0; i < 3; ++i)
        if (static_cast<int>(forcedTypes[i]) == storedType) monetization->SetValueWithoutNotify(i);

    CreateSeparator("Forced PYMO Icon");
    // Entry order matters here too: index 0 writes 0 and index 1 writes 1, which the start
    // position below relies on.
    auto* icon = CreateDropDown({{"disabled", [this] { _preferences->SetInt(DebugCrosspromoIconPrefsName, 0); }},
                                 {"enabled", [this] { _preferences->SetInt(DebugCrosspromoIconPrefsName, 1); }}});
    // Any stored number other than 1 is shown as disabled.
    icon->SetValueWithoutNotify(_preferences->GetInt(DebugCrosspromoIconPrefsName, 0) == 1 ? 1 : 0);

    CreateSeparator("Work with cache");
    CreateButton("Clear " + StoreName(_paths), [this] { _preferences->DeleteAll(); });
    CreateButton(std::string("Clear Cache"), [this] { ClearCache(); });

    CreateSeparator("Other");
    // The answers and the consent are cleared before the level load is requested, so the logo
    // level does not start on the old ones.
    CreateButton(std::string("Restart logo"), [this] {
        _preferences->DeleteKey(kTermsOfUseAnswered);
        _preferences->DeleteKey(kUserAge);
        if (_askForConsent) _askForConsent->ClearValues();
        if (_levelChanger) _levelChanger->StartLoadLevel(LevelId::Logo, false);
    });
}

// Every preference, then everything in the data folder. The folder itself stays, and so does the
// preference store's file should it lie inside it: the store was just emptied through its own interface.
void SettingsDebugModule::ClearCache() {
    // Comes before the path test, so the preferences are emptied even when there is no data folder
    // to clean.
    _preferences->DeleteAll();
    if (!_paths || _paths->dataDir.empty()) return;
    // Shared by the calls below so that they report failure here instead of throwing. A folder
    // that can't be opened gives no entries, and an entry that can't be removed does not stop the
    // rest.
    std::error_code ec;
    // Resolves links and dot parts, so that paths written differently can be compared; the weak
    // form also accepts a file that does not exist yet.
    const auto store = std::filesystem::weakly_canonical(_paths->PreferencesFile(), ec);
    // The entries are collected first, so nothing is deleted from a folder that is still being
    // iterated.
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(_paths->dataDir, ec)) entries.push_back(entry.path());
    for (const auto& path : entries) {
        const auto canonical = std::filesystem::weakly_canonical(path, ec);
        // Compares whole path components. With the store at /data/save/prefs, the entry /data/save
        // matches to its end and is kept with all its content, while /data/saves differs in its
        // last component and is removed. An entry that can't be resolved yields an empty path,
        // which also counts as matched, and is kept.
        const auto [end, ignored] = std::mismatch(canonical.begin(), canonical.end(), store.begin(), store.end());
        if (end == canonical.end()) continue;  // the store's file or a folder holding it
        std::filesystem::remove_all(path, ec);
    }
}

void ScenesDebugModule::Inject(platform::Container& container) {
    AbstractDebugModule::Inject(container);
    _levelChanger = container.TryResolve<LevelChanger>();
}

void ScenesDebugModule::InitInner() {
    // One button for each listed enumerator, so a new level in the enum's traits appears here by
    // itself. The value is copied into the action because the loop variable does not outlive the
    // loop.
    for (const auto& member : platform::EnumTraits<LevelId>::members)
        CreateButton(std::string(member.name), [this, level = member.value] {
            if (_levelChanger) _levelChanger->StartLoadLevel(level, false);
            if (_debugPanel) _debugPanel->SetState(false);
        });
}

void PopupsDebugModule::Inject(platform::Container& container) {
    AbstractDebugModule::Inject(container);
    _popupManager = container.TryResolve<PopupManager>();
    _popupsDefaultParams = container.TryResolve<PopupsDefaultParams>();
}

void PopupsDebugModule::InitInner() {
    for (const auto& member : platform::EnumTraits<PopupId>::members)
        CreateButton(std::string(member.name), [this, id = member.value] {
            // Stays empty for a popup without default parameters, which is then shown with empty
            // arguments. Otherwise it is a copy, so the move below leaves the stored defaults
            // intact for the next click.
            PopupArgs args;
            if (_popupsDefaultParams)
                if (auto it = _popupsDefaultParams->Params.find(id); it != _popupsDefaultParams->Params.end()) args = it->second;
            if (_popupManager) _popupManager->ShowPopup(id, {}, std::move(args));
            if (_debugPanel) _debugPanel->SetState(false);
        });
}

// Unlike the other modules, this one makes its widgets on injection; InitInner then only fills in
// the label and relies on it being there.
void CustomExampleModule::Inject(platform::Container& container) {
    AbstractDebugModule::Inject(container);
    // The template's label and its two steps.
    _label = CreateLabel("Value", "");
    CreateButton(std::string("-1"), [this] { DecValue(); });
    CreateButton(std::string("+1"), [this] { IncValue(); });
}

void CustomExampleModule::InitInner() { _label->SetText(std::to_string(_value)); }

// The label does not watch the value, so whatever changes the value must also write the text.
void CustomExampleModule::IncValue() {
    ++_value;
    _label->SetText(std::to_string(_value));
}

void CustomExampleModule::DecValue() {
    --_value;
    _label->SetText(std::to_string(_value));
}

}  // namespace framework
