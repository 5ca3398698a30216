/*
 * Looks up the test screen at injection with TryResolve, so a missing one leaves a null pointer
 * that Activation checks before opening the screen.
 */
#include "pymo/ads/MediationTestSuiteShowButton.h"

#include "platform/Container.h"
#include "pymo/ads/MediationTestSuite.h"

namespace pymo::mediation {

void MediationTestSuiteShowButton::Inject(platform::Container& container) {
    AbstractDebugActivationButton::Inject(container);
    _testSuiteController = container.TryResolve<MediationTestSuiteController>();
}

void MediationTestSuiteShowButton::Activation() {
    if (_testSuiteController) _testSuiteController->Show();
}

}  // namespace pymo::mediation
