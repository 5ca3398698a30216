#pragma once
// A developer page that shows native dialogs with one, two or three answers, and the lost-internet notice.
// Its buttons are drawn in the immediate-mode GUI pass at fractions of the screen, their labels' size a
// fraction of its width; the page's other controls (scene objects) are laid out at fractions too, again
// whenever the screen changes size.

#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace platform {
class Camera;
class IImmediateGui;
class EngineLog;
class GameObject;
}  // namespace platform

namespace framework {

class AndroidSystemDialogService;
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
    static constexpr ScreenPlace kLostInternetButton = {0.1f, 0.575f, 0.35f, 0.15f};
    static constexpr const char* kAnswerLabels[3] = {"Dialog with one\npossible answer", "Dialog with two\npossible answers",
                                                     "Dialog with three\npossible answers"};
    static constexpr const char* kLostInternetLabel = "Lost internet\nnotice";

    void Inject(platform::Container& container) override;
    // Scene data: the camera the page is seen through and where each scene button goes (a sliced picture, a
    // hit box and a "Label" child).
    void SetLayout(platform::Camera* camera, std::vector<std::pair<platform::GameObject*, ScreenPlace>> buttons);
    // A dialog titled "Dialog title" with `answers` buttons; each button and a dismissal write to the engine log.
    void ShowDialog(int answers);
    // The lost-internet notice of a transition (shown only while offline).
    void ShowLostInternet();

    // The page's pass: the three dialogs' buttons and the notice's. Nothing while a native alert is up: the
    // alert is modal, and the pass would draw over it.
    void OnGUI(platform::IImmediateGui& gui);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void LayOut();

    platform::Handle<platform::Camera> camera_;
    std::vector<std::pair<platform::Handle<platform::GameObject>, ScreenPlace>> buttons_;
    int laidOutWidth_ = 0, laidOutHeight_ = 0;
    ISystemDialogService* _systemDialogService = nullptr;
    IInternetConnection* _internetConnection = nullptr;
    platform::EngineLog* _engineLog = nullptr;
    AndroidSystemDialogService* _alerts = nullptr;
    platform::IImmediateGui* _gui = nullptr;
    platform::Subscription _guiPass;
};

}  // namespace framework
