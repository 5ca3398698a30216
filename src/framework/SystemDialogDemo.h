#pragma once
// A developer page that shows native dialogs with one, two or three answers, and the lost-internet notice.
// Its buttons stand at fractions of the screen, and their labels' size is a fraction of its width, laid out
// again whenever the screen changes size.

#include <utility>
#include <vector>

#include "framework/ui/AbstractButton.h"

namespace platform {
class Camera;
class EngineLog;
class GameObject;
}  // namespace platform

namespace framework {

class IInternetConnection;
class ISystemDialogService;

class SystemDialogDemo : public platform::Component {
public:
    // From the screen's top left, as shares of its width (x, width) and height (y, height).
    struct ScreenPlace {
        float x = 0, y = 0, width = 0, height = 0;
    };
    static constexpr float kButtonFontShare = 0.035f;  // of the screen's width
    static constexpr ScreenPlace kAnswerButtons[3] = {{0.1f, 0.05f, 0.35f, 0.15f}, {0.1f, 0.225f, 0.35f, 0.15f}, {0.1f, 0.4f, 0.35f, 0.15f}};

    void Inject(platform::Container& container) override;
    // Scene data: the camera the page is seen through and where each button goes (a button: a sliced
    // picture, a hit box and a "Label" child).
    void SetLayout(platform::Camera* camera, std::vector<std::pair<platform::GameObject*, ScreenPlace>> buttons);
    // A dialog titled "Dialog title" with `answers` buttons; each button and a dismissal write to the engine log.
    void ShowDialog(int answers);
    // The lost-internet notice of a transition (shown only while offline).
    void ShowLostInternet();

protected:
    void LateUpdate() override;

private:
    void LayOut();

    platform::Handle<platform::Camera> camera_;
    std::vector<std::pair<platform::Handle<platform::GameObject>, ScreenPlace>> buttons_;
    int laidOutWidth_ = 0, laidOutHeight_ = 0;
    ISystemDialogService* _systemDialogService = nullptr;
    IInternetConnection* _internetConnection = nullptr;
    platform::EngineLog* _engineLog = nullptr;
};

// One of the demo page's buttons: `answers` 1 to 3 shows a dialog, 0 the lost-internet notice.
class SystemDialogDemoButton : public AbstractButton {
public:
    explicit SystemDialogDemoButton(int answers = 1) : answers_(answers) {}
    void Inject(platform::Container& container) override;

protected:
    void ButtonAction() override;

private:
    int answers_;
    SystemDialogDemo* demo_ = nullptr;
};

}  // namespace framework
