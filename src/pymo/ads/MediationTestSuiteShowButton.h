#pragma once
// The hidden developer button that opens the mediation test screen; without the SDK there is no screen and a
// tap does nothing.

#include "framework/devtools/AbstractDebugActivationButton.h"

namespace pymo::mediation {

class MediationTestSuiteController;

class MediationTestSuiteShowButton final : public framework::AbstractDebugActivationButton {
public:
    void Inject(platform::Container& container) override;
    void Activation() override;

private:
    MediationTestSuiteController* _testSuiteController = nullptr;
};

}  // namespace pymo::mediation
