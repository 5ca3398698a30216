#pragma once
// Stand-ins for framework services whose real forms need the device or the popups: the internet check and
// the ads-consent store.

#include "framework/IAskForConsent.h"
#include "framework/IInternetConnection.h"

namespace testing_support {

// Online unless a test says otherwise; shows no dialog.
class FakeInternetConnection final : public framework::IInternetConnection {
public:
    bool online = true;
    [[nodiscard]] bool IsInternetExists() const override { return online; }
    void CheckConnection(Action onSuccess, Action onFail, framework::LostInternetMessage) override {
        if (online && onSuccess) onSuccess();
        if (!online && onFail) onFail();
    }
    void ShowLostInternetMessage(framework::LostInternetMessage, Action) override {}
};

// An answer that a test sets.
class FakeConsent : public framework::IAskForConsent {
public:
    bool exists = true;
    bool result = false;
    [[nodiscard]] platform::Event<bool>& OnConsentAnswer() override { return answered; }
    [[nodiscard]] bool ConsentExists() const override { return exists; }
    [[nodiscard]] bool ConsentResult() const override { return result; }
    void SetConsentResult(bool value) override {
        exists = true;
        result = value;
        answered.Raise(value);
    }
    void ClearValues() override { exists = result = false; }

    platform::Event<bool> answered;
};

}  // namespace testing_support
