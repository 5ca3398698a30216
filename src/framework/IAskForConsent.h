#pragma once
#include "platform/Event.h"

namespace framework {

// The user's answer to the ads-consent question.
class IAskForConsent {
public:
    virtual ~IAskForConsent() = default;
    // Raised with the answer when one is given.
    [[nodiscard]] virtual platform::Event<bool>& OnConsentAnswer() = 0;
    [[nodiscard]] virtual bool ConsentExists() const = 0;
    [[nodiscard]] virtual bool ConsentResult() const = 0;
    virtual void SetConsentResult(bool result) = 0;
    virtual void ClearValues() = 0;
};

}  // namespace framework
