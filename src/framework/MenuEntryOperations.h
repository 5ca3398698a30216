#pragma once
#include "framework/GameOperationsRunner.h"

namespace framework {

// Runs the menu's steps at every entry to the menu; no time limit and no scene change.
class MenuEntryOperations : public GameOperationsRunner {
public:
    void Inject(platform::Container& container) override;

protected:
    void Awake() override;
    void OnListCompleted() override;
};

}  // namespace framework
