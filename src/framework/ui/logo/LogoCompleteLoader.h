#pragma once
// A runner-less logo scene: it runs the first-launch windows as soon as it is created and then loads the
// scene it names.

#include "framework/LevelId.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace framework {

class LevelChanger;
class LogoController;

class LogoCompleteLoader : public platform::Component {
public:
    LogoCompleteLoader(LogoController* controller, LevelId levelId, bool withScreenLogo);

    void Inject(platform::Container& container) override;

protected:
    void Awake() override;

private:
    platform::Handle<LogoController> _logoController;
    LevelId _levelId = LevelId::MainMenu;
    bool _withScreenLogo = false;
    LevelChanger* _levelChanger = nullptr;
    platform::Subscription _end;
};

}  // namespace framework
