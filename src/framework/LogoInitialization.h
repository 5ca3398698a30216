#pragma once
#include "framework/GameOperationsRunner.h"

namespace framework {

class LevelChanger;

// Runs the logo scene's steps, then asks for the menu: at 10 s when the list is done by then, else at the
// first whole second after it finished.
class LogoInitialization : public GameOperationsRunner {
public:
    static constexpr double kFirstCheckSeconds = 10.0;
    static constexpr double kRecheckSeconds = 1.0;

    void Inject(platform::Container& container) override;
    [[nodiscard]] bool CanChangeLevel() const { return _canChangeLevel; }

protected:
    void Awake() override;
    void OnListCompleted() override { _canChangeLevel = true; }

private:
    void ChangeLevel();
    LevelChanger* _levelChanger = nullptr;
    bool _canChangeLevel = false;
};

}  // namespace framework
