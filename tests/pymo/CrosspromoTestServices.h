#pragma once
// What the cross-promotion's canvas needs besides the SDK, for a project of the whole SDK: the app's canvas
// template over a stand-in video player, tweens, input and its block, a wall clock that moves only when told
// to, and a URL opener whose launcher records what it was given.

#include <memory>
#include <string>
#include <vector>

#include "../video/PlayerTestWorld.h"
#include "PymoTestProject.h"
#include "framework/ui/InputBlockManager.h"
#include "platform/Input.h"
#include "platform/InterfaceManager.h"
#include "platform/TweenEngine.h"
#include "platform/UrlOpener.h"
#include "platform/WallClock.h"
#include "scenes/CrosspromoCanvasTemplate.h"

namespace pymo_testing {

class CrosspromoTestServices {
public:
    static constexpr const char* kCanvasTemplate = "Test/CrosspromoCanvas";

    explicit CrosspromoTestServices(PymoTestProject& project) : input(World(project)), ui(World(project), input) {
        World(project).RegisterPrefab(kCanvasTemplate, [](platform::GameObject& root) {
            scenes::BuildCrosspromoCanvas(root, [](platform::GameObject& object) -> platform::VideoPlayer& {
                return object.AddComponentDormant<player_testing::FakeVideoPlayer>(player_testing::FakeVideo{0, 60'000});
            });
        });
        tweens.AttachTo(World(project));
        project.crosspromoCanvasTemplate = kCanvasTemplate;
        project.extraBindings = [this](platform::Container& c) {
            c.BindInstance(tweens);
            c.BindInstance(input);
            c.BindInstance(ui);
            c.BindInstance(opener);
            c.Bind<platform::IWallClock>().To<platform::IWallClock>().FromInstance(clock);
            c.Bind<framework::InputBlockManager>().FromMethod(
                [](platform::Container& c) { return std::make_shared<framework::InputBlockManager>(c.Resolve<platform::InterfaceManager>()); });
        };
    }

    static platform::World& World(PymoTestProject& project) { return project.world.project.world; }

    platform::TweenEngine tweens;
    platform::Input input;
    platform::InterfaceManager ui;
    platform::ManualWallClock clock;
    std::vector<std::string> opened;
    platform::UrlOpener opener{[this](const std::string& address) {
                                   opened.push_back(address);
                                   return true;
                               },
                               "https://store.example/apps/{0}"};
};

}  // namespace pymo_testing
