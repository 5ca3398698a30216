#pragma once
// The feedback mail: a localized subject and a body that carries the user's words and the device's details,
// opened as a "mailto:" address in the desktop's mail program (subject and body URL-escaped, a space as
// "%20", never "+"). The address passes the platform opener's allow-list like every outbound address.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/SerializedPrefs.h"
#include "platform/LifecycleHooks.h"
#include "platform/WallClock.h"

namespace platform {
class Container;
class IDeviceServices;
class Network;
class UrlOpener;
struct BuildInfo;
}  // namespace platform

namespace framework {

class IDebugService;
class ILocalizationController;
struct ServicesIds;

class IFeedbackRequestChecker {
public:
    virtual ~IFeedbackRequestChecker() = default;
    virtual bool CheckFeedbackRequest() = 0;
    virtual bool NeedToShow() = 0;
};

class FeedbackRequestChecker : public IFeedbackRequestChecker {
public:
    bool CheckFeedbackRequest() override { return false; }
    bool NeedToShow() override { return true; }
};

class FeedbackController : public platform::IInitializable {
public:
    static constexpr std::string_view FEEDBACK_REQUEST_SUCCESS_PREFS_NAME = "Common.FeedbackSuccess";
    static constexpr const char* kLogTag = "FEEDBACK";

    void Inject(platform::Container& container);
    void Initialize() override;

    void OpenMailTemplate(const std::string& emailAdress, const std::string& subject, const std::string& body);
    // The mail to the support address with the user's text.
    void SendFeedback(const std::string& userText);

    [[nodiscard]] std::string GetFeedbackSubject() const;
    [[nodiscard]] std::string GetRateFeedbackSubject() const;
    [[nodiscard]] std::string GetFeedbackBody(const std::string& userText) const;
    [[nodiscard]] std::string GetDeviceModel() const;
    [[nodiscard]] std::string GetOsVersion() const;
    // "Wi-Fi" through a local network, "3G" through a carrier's, "" offline.
    [[nodiscard]] std::string GetNetworkType() const;
    [[nodiscard]] bool FeedbackRequestSuccess() const;
    void FeedbackRequestSuccess(bool value);
    [[nodiscard]] const std::string& FeedbackEmailAdress() const { return feedbackEmailAdress_; }

    // Every byte but A-Z a-z 0-9 - _ . ~ as %XX (upper-case hexadecimal), a space as %20.
    [[nodiscard]] static std::string EscapeUrl(std::string_view text);
    [[nodiscard]] static std::string MailAddress(std::string_view email, std::string_view subject, std::string_view body);
    // "yyyy-MM-dd HH:mm:ss (UTC+hh)" for the local time `utcOffsetSeconds` from UTC.
    [[nodiscard]] static std::string FormatLocalTime(platform::WallTime time, long utcOffsetSeconds);
    // "{0}", "{1}", ... replaced in one pass, so a filled-in text that holds "{1}" stays as it is.
    [[nodiscard]] static std::string FormatText(std::string_view format, const std::vector<std::string>& args);

private:
    [[nodiscard]] std::string Subject(const char* kindKey) const;
    [[nodiscard]] std::string Text(const char* key) const;
    [[nodiscard]] std::string LanguageCode() const;

    IDebugService* _debugService = nullptr;
    ILocalizationController* _localizationController = nullptr;
    const platform::BuildInfo* build_ = nullptr;
    const platform::IDeviceServices* device_ = nullptr;
    const platform::Network* network_ = nullptr;
    const platform::IWallClock* clock_ = nullptr;
    platform::SystemWallClock systemClock_;
    platform::UrlOpener* opener_ = nullptr;
    platform::IPreferenceStore* preferences_ = nullptr;
    std::string feedbackEmailAdress_;
    std::optional<SerializedPrefsBool> feedbackSuccess_;
};

}  // namespace framework
