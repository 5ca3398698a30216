#pragma once
#include "framework/IAskForConsent.h"

namespace framework {

// The consent store of this build: an answer exists and it is no; nothing changes it.
class WithOutConsent final : public IAskForConsent {
public:
    [[nodiscard]] platform::Event<bool>& OnConsentAnswer() override { return onConsentAnswer_; }
    [[nodiscard]] bool ConsentExists() const override { return true; }
    [[nodiscard]] bool ConsentResult() const override { return false; }
    void SetConsentResult(bool) override {}
    void ClearValues() override {}

private:
    platform::Event<bool> onConsentAnswer_;
};

}  // namespace framework
