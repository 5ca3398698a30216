#pragma once
// The logo scene's step that runs the first-launch windows: it completes when the logo controller has no
// window left to show.

#include "framework/GameOperation.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace framework {

class LogoController;

class LogoOperation : public GameOperation {
public:
    explicit LogoOperation(LogoController* controller = nullptr);

    void Execute() override;

private:
    platform::Handle<LogoController> _logoController;
    platform::Subscription _end;
};

}  // namespace framework
