/*
 * Keeps the platform services as plain members, binds them into the world's project container and
 * records the developer log while a test runs. A test calls SetInstaller first and Load
 * afterwards, then reads devLog or the services directly.
 */
#pragma once
// A world with the platform services the app binds, for tests of framework classes. The developer log's
// lines are kept in `devLog`.

#include <memory>
#include <string>
#include <vector>

#include "framework/DebugService.h"
#include "platform/AppSettings.h"
#include "platform/BuildInfo.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "support/FrameDriver.h"

namespace testing_support {

class TestProject {
public:
    using Installer = std::function<void(platform::Container&)>;

    explicit TestProject(bool debugBuild = false) : engineLog(platform::EngineLog::Sink{}) { buildInfo.isDebugBuild = debugBuild; }
    // The world shuts down while every member is still alive, since the bound objects hold
    // references to them.
    ~TestProject() { world.Shutdown(); }

    enum class DeveloperLog { Bind, LeftToInstaller };

    // Binds the platform services and the developer log (unless `extra` binds it), then `extra`.
    void SetInstaller(Installer extra = {}, DeveloperLog log = DeveloperLog::Bind) {
        world.SetProjectInstaller([this, log, extra = std::move(extra)](platform::Container& c) {
            c.BindInstance(world);
            c.BindInstance(engineLog);
            c.BindInstance(buildInfo);
            c.BindInstance(settings);
            c.BindInstance(lifetime);
            c.BindInstance(random);
            c.Bind<platform::IPreferenceStore>().To<platform::IPreferenceStore>().FromInstance(preferences);
            // With LeftToInstaller, `extra` has to bind IDebugService itself, because it is
            // resolved below in either case.
            if (log == DeveloperLog::Bind) {
                c.Bind<framework::IDebugService, platform::IInitializable, platform::IDisposable>()
                    .To<framework::DebugService>()
                    .FromMethod([this](platform::Container&) { return std::make_shared<framework::DebugService>(buildInfo, engineLog); })
                    .NonLazy();
            }
            // This comes before the Resolve, so a developer log bound by `extra` is the one
            // listened to.
            if (extra) extra(c);
            devLogToken = c.Resolve<framework::IDebugService>().OnRawLog().Subscribe([this](const std::string& line) {
                devLog.push_back(line);
                // Both lists grow together: devLogTimes[i] is the world time at which devLog[i]
                // arrived.
                devLogTimes.push_back(world.GetTime().TimeSinceStart());
            });
        });
    }
    void Load(const std::string& scene) {
        // A scene the world refuses ends the test with an exception instead of letting it go on in
        // the wrong scene.
        if (!world.LoadScene(scene)) throw std::runtime_error("no scene " + scene);
        world.ProcessPendingSceneLoad();
    }
    platform::Container& Project() { return world.ProjectContainer(); }

    std::vector<std::string> devLog;
    std::vector<double> devLogTimes;
    platform::EngineLog engineLog;
    platform::BuildInfo buildInfo;
    platform::AppSettings settings;
    platform::AppLifetime lifetime;
    platform::Random random{12345};
    platform::MemoryPreferenceStore preferences;
    // Declared after the services and before `frames`: members are destroyed in reverse order, so
    // the driver goes before the world it refers to, and the world before the services bound into
    // it.
    platform::World world;
    FrameDriver frames{world};

private:
    platform::Subscription devLogToken;
};

}  // namespace testing_support
