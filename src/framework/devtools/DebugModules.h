#pragma once
// The debug panel's modules other than the analytics log: application information, developer settings with
// the frame-time meter, scene jumps, popup previews and a minimal example.

#include <memory>
#include <string>

#include "framework/devtools/AbstractDebugModule.h"

namespace platform {
struct AppPaths;
class IPreferenceStore;
}  // namespace platform

namespace framework {

class GraphicPlatformController;
class IAdvertismentVersionHolder;
class IAnalyticsService;
class IAskForConsent;
class ILocalizationController;
class IMonetizationController;
class LevelChanger;
class PopupManager;
struct PopupsDefaultParams;

class AppInfoDebugModule : public AbstractDebugModule {
public:
    // None when the ads' version holder is not bound (the services SDK is not installed).
    [[nodiscard]] static std::shared_ptr<AbstractDebugModule> Make(platform::Container& container);

    void Inject(platform::Container& container) override;
    [[nodiscard]] std::string ModuleName() const override { return "AppInfo"; }
    void Show() override;

protected:
    void InitInner() override;

private:
    void Refresh();

    GraphicPlatformController* _graphicPlatformController = nullptr;
    ILocalizationController* _localizationController = nullptr;
    IAnalyticsService* _analyticsService = nullptr;
    IAdvertismentVersionHolder* _advertismentVersionHolder = nullptr;
    IMonetizationController* _monetizationController = nullptr;
    DebugLabel* _graphicPlatform = nullptr;
    DebugLabel* _language = nullptr;
    DebugLabel* _rawLanguage = nullptr;
    DebugLabel* _monetizationType = nullptr;
};

// The frame time and rate of the last frames, smoothed.
class FpsMetre {
public:
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // A frame of that many seconds; a frame of no time is skipped.
    void Update(double unscaledDelta);
    [[nodiscard]] const std::string& Label() const { return _label; }
    void Draw(platform::IImmediateGui& gui);

private:
    float _deltaTime = 0;
    std::string _label;
    bool enabled_ = false;
};

class SettingsDebugModule : public AbstractDebugModule {
public:
    static constexpr std::string_view DebugCrosspromoIconPrefsName = "DEBUG_CROSSPROMO_ICON";

    // None when the monetization controller is not bound (the services SDK is not installed).
    [[nodiscard]] static std::shared_ptr<AbstractDebugModule> Make(platform::Container& container);

    void Inject(platform::Container& container) override;
    [[nodiscard]] std::string ModuleName() const override { return "Settings"; }
    void Update(double unscaledDelta) override { fpsMetre.Update(unscaledDelta); }
    void DrawOverlay(platform::IImmediateGui& gui) override { fpsMetre.Draw(gui); }

    FpsMetre fpsMetre;

protected:
    void InitInner() override;

private:
    void ClearCache();

    LevelChanger* _levelChanger = nullptr;
    IAskForConsent* _askForConsent = nullptr;
    IMonetizationController* _monetizationController = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;
    const platform::AppPaths* _paths = nullptr;
};

class ScenesDebugModule : public AbstractDebugModule {
public:
    void Inject(platform::Container& container) override;
    [[nodiscard]] std::string ModuleName() const override { return "Scenes"; }

protected:
    void InitInner() override;

private:
    LevelChanger* _levelChanger = nullptr;
};

class PopupsDebugModule : public AbstractDebugModule {
public:
    void Inject(platform::Container& container) override;
    [[nodiscard]] std::string ModuleName() const override { return "Popups"; }

protected:
    void InitInner() override;

private:
    PopupManager* _popupManager = nullptr;
    PopupsDefaultParams* _popupsDefaultParams = nullptr;
};

class CustomExampleModule : public AbstractDebugModule {
public:
    void Inject(platform::Container& container) override;
    [[nodiscard]] std::string ModuleName() const override { return "Custome Module Example"; }
    [[nodiscard]] float GetHeight() const override { return 100; }
    void IncValue();
    void DecValue();
    [[nodiscard]] int Value() const { return _value; }

protected:
    void InitInner() override;

private:
    DebugLabel* _label = nullptr;
    int _value = 0;
};

}  // namespace framework
