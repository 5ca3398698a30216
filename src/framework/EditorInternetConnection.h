#pragma once
#include "framework/InternetConnection.h"

namespace platform {
class IPreferenceStore;
}

namespace framework {

// The internet check with a developer's switch: a non-zero "EDITOR_INTERNET_EXISTS_CHECKER" preference
// simulates being offline. Its dialog's dismissal reports nothing. Not bound by the composition root.
class EditorInternetConnection final : public InternetConnection {
public:
    static constexpr const char* kCheckerPrefs = "EDITOR_INTERNET_EXISTS_CHECKER";

    void Inject(platform::Container& container) override;
    [[nodiscard]] bool IsInternetExists() const override;

protected:
    [[nodiscard]] bool DismissRunsOnClose() const override { return false; }

private:
    const platform::IPreferenceStore* _preferences = nullptr;
};

}  // namespace framework
