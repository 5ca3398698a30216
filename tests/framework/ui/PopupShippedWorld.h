/*
 * Puts the popup layer together in one constructor and leaves a test with a loaded scene and a
 * ready manager. Templates, tweens, language and bindings are set up first, then the scene is
 * loaded, the backdrop built and the manager resolved. Tests go on from there with the manager,
 * the gate, taps on objects or whole pictures. The members are shared by reference between the
 * container, the input chain and the renderer, so their order matters.
 */
#pragma once
// The shipped popup layer: the real popup-camera template, the popup templates and "Configs/PopupsConfig.json",
// the real language controller and text tables, the gate forced on, on virtual time. With `draw`, a headless
// window and renderer draw it over a menu-like backdrop.

#include <functional>
#include <memory>
#include <string>

#include "framework/FileManager.h"
#include "framework/GoogleSheetsLocalizationController.h"
#include "framework/LevelChanger.h"
#include "framework/ui/CommonPopupInstaller.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/InputBlockManager.h"
#include "framework/ui/NumericParentalControl.h"
#include "framework/ui/ParentalControlInstaller.h"
#include "framework/ui/ParentalControlSettings.h"
#include "framework/ui/PopupCamera.h"
#include "framework/ui/PopupManager.h"
#include "platform/Camera.h"
#include "platform/Fonts.h"
#include "platform/Input.h"
#include "platform/InputInjector.h"
#include "platform/InterfaceManager.h"
#include "platform/Locale.h"
#include "platform/RenderSystem.h"
#include "platform/ResourceStore.h"
#include "platform/Sprite.h"
#include "platform/SpriteCollections.h"
#include "platform/Texture.h"
#include "platform/TweenEngine.h"
#include "platform/Window.h"
#include "scenes/PopupTemplates.h"
#include "support/ScratchFolder.h"
#include "support/TestProject.h"

namespace popup_testing {

class ShippedPopupWorld {
public:
    using Installer = std::function<void(platform::Container&)>;

    // `extra` binds what a test adds to the popup layer.
    explicit ShippedPopupWorld(const std::string& language, bool draw = false, Installer extra = {}) : project(false) {
        scenes::RegisterPopupTemplates(project.world);
        if (draw) {
            platform::WindowOptions options;
            options.headless = true;
            auto opened = platform::Window::Open(options);
            window = std::move(opened.window);
            error = opened.error;
            // A failed open leaves the manager and the renderer null and no scene loaded, so a
            // drawing test must check window before using anything else; error holds the reason.
            if (!window) return;
            renderer = std::make_unique<platform::RenderSystem>(*window, &fonts, &collections);
            window->Attach(project.world);
        }
        tweens.AttachTo(project.world);
        // Set before the scene is loaded, because the localization controller is bound NonLazy and
        // so does not wait for a first request.
        languageOverride.code = language;
        project.SetInstaller([this, extra = std::move(extra)](platform::Container& c) {
            c.BindInstance(fonts);
            c.BindInstance(collections);
            c.BindInstance(store);
            c.BindInstance(files);
            c.BindInstance(tweens);
            c.BindInstance(input);
            c.BindInstance(ui);
            c.BindInstance(languageOverride);
            c.BindInstance(gateSettings);
            c.Bind<framework::InputBlockManager>().FromMethod(
                [](platform::Container& c) { return std::make_shared<framework::InputBlockManager>(c.Resolve<platform::InterfaceManager>()); });
            c.Bind<framework::ILocalizationController>().To<framework::GoogleSheetsLocalizationController>().NonLazy();
            c.Bind<framework::LevelChanger>().AsSingle();
            c.Bind<framework::PopupManager>().FromComponentInNewPrefab(std::string(scenes::kPopupCameraTemplate));
            framework::ParentalControlInstaller<framework::NumericParentalControl>::Install(c);
            c.Bind<framework::Dialog>().AsSingle();
            framework::CommonPopupInstaller::InstallBindings(c);
            // Runs last, so a test's own bindings come after the shared ones.
            if (extra) extra(c);
        });
        // The scene is empty on purpose as far as loading goes: BuildBackdrop adds its objects
        // afterwards.
        project.world.RegisterScene("MainMenu", [](platform::Scene&) {});
        project.Load("MainMenu");
        BuildBackdrop();
        manager = &project.Project().Resolve<framework::PopupManager>();
    }

    framework::NumericParentalControl& Gate() { return project.Project().Resolve<framework::NumericParentalControl>(); }
    // Taps the object where the popup camera shows it.
    void Tap(const platform::GameObject& object) {
        // Popups are seen through their own camera, so the world position has to be projected with
        // that one; the scene camera could give another pixel.
        auto* camera = manager->GetPopupCamera()->Camera();
        const auto& screen = project.world.GetScreen();
        const auto pixel = camera->WorldToScreen(object.GetTransform().Position(), screen.Width(), screen.Height());
        inject.TapPixel(pixel.x, pixel.y);
        // Lets the injected tap be handled before returning, so a test can check its effect at
        // once.
        project.frames.Frames(2);
    }

    // Usable only when the world was made with draw on and the window opened, since it uses both
    // window and renderer unchecked.
    std::shared_ptr<platform::Texture> Picture(framework::PopupId id) {
        manager->ShowPopup(id);
        // Past the slide and the close button's delayed pop-in.
        project.frames.RunFor(4.6);
        // This frame is stepped by hand so that drawing and capture fall between Update and
        // EndFrame.
        project.world.Update(1.0 / 60.0);
        renderer->Render(project.world);
        auto frame = window->CaptureFrame();
        project.world.EndFrame();
        manager->ClosePopup();
        // Gives the closing popup time to leave, so that it does not show in the next picture
        // taken in this world.
        project.frames.RunFor(0.6);
        return frame;
    }

    // Members are built from top to bottom and later ones take references to earlier ones: files
    // needs scratch and store, input needs the project's world, ui and inject need input.
    // Destruction runs the other way, so the renderer goes before its window, and both go before
    // the fonts and sprite collections. Moving a member above one it uses would hand it an object
    // that is not yet built.
    testing_support::TestProject project;
    testing_support::ScratchFolder scratch{"popup-pictures"};
    platform::ResourceStore store{platform::ResourceStore::BuildRoots()};
    framework::FileManager files{scratch.Path(), store};
    platform::Fonts fonts{store};
    platform::SpriteCollections collections{&store};
    platform::TweenEngine tweens;
    platform::Input input{project.world};
    platform::InterfaceManager ui{project.world, input};
    platform::InputInjector inject{input};
    platform::LanguageOverride languageOverride;
    framework::ParentalControlSettings gateSettings;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::RenderSystem> renderer;
    std::string error;
    framework::PopupManager* manager = nullptr;

private:
    // Flat sky and grass (only the popups' own art shows in the pictures), with a few coloured blocks so the
    // dimming can be seen.
    void BuildBackdrop() {
        auto& world = project.world;
        auto& cameraObject = world.CreateObject("SceneCamera");
        cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<platform::Camera>();
        // Leaves the popup layer to the popup camera; otherwise this camera would draw the popups
        // a second time, as part of the backdrop.
        camera.SetCullingMask(~framework::PopupCamera::kPopupLayerMask);
        camera.SetClearColor(0x8ED2F5FFu);
        auto block = [&](const char* name, platform::Vec3 position, platform::Vec2 size, platform::Color color) {
            auto& object = world.CreateObject(name);
            object.GetTransform().SetLocalPosition(position);
            // Sizes are multiplied by 100 to get the scale, so the grass, 14 by 2.2, is scaled to
            // 1400 by 220.
            object.GetTransform().SetLocalScale({size.x * 100, size.y * 100, 1});
            object.AddComponent<platform::Sprite>("Common", "White").SetColor(color);
        };
        // One step farther from the camera than the other blocks: the grass reaches up to y -1.5
        // and the house down to -1.8, so the nearer house covers the strip they share.
        block("Grass", {0, -2.6f, 30}, {14, 2.2f}, platform::Color::FromRgba32(96, 186, 70));
        block("Sun", {4.8f, 2.4f, 29}, {1.4f, 1.4f}, platform::Color::FromRgba32(255, 214, 64));
        block("House", {-4.6f, -1.0f, 29}, {2.0f, 1.6f}, platform::Color::FromRgba32(240, 120, 96));
    }
};

}  // namespace popup_testing
