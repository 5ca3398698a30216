/*
 * Composes a feedback mail from localized templates and device details and opens it as a mailto
 * address. Inject looks up the collaborators, and each may be absent: its part of the text is then
 * empty or its step is skipped. Initialize must follow Inject, because it builds the stored
 * success flag on the preference store. SendFeedback ties the rest together: the templates are
 * filled by FormatText, then OpenMailTemplate logs the result, escapes it and passes it on.
 */
#include "framework/FeedbackController.h"

#include <cctype>
#include <ctime>

#include <fmt/format.h>

#include "framework/IDebugService.h"
#include "framework/ILocalizationController.h"
#include "framework/ServicesIds.h"
#include "platform/BuildInfo.h"
#include "platform/Container.h"
#include "platform/Device.h"
#include "platform/Network.h"
#include "platform/UrlOpener.h"

namespace framework {

void FeedbackController::Inject(platform::Container& container) {
    _debugService = container.TryResolve<IDebugService>();
    _localizationController = container.TryResolve<ILocalizationController>();
    build_ = container.TryResolve<platform::BuildInfo>();
    device_ = container.TryResolve<platform::IDeviceServices>();
    network_ = container.TryResolve<platform::Network>();
    clock_ = container.TryResolve<platform::IWallClock>();
    opener_ = container.TryResolve<platform::UrlOpener>();
    preferences_ = container.TryResolve<platform::IPreferenceStore>();
    // Without registered ids the address falls back to the one a default-constructed ServicesIds
    // carries.
    if (auto* ids = container.TryResolve<ServicesIds>())
        feedbackEmailAdress_ = ids->FeedbackEmailAdress;
    else
        feedbackEmailAdress_ = ServicesIds{}.FeedbackEmailAdress;
}

void FeedbackController::Initialize() {
    if (preferences_) feedbackSuccess_.emplace(*preferences_, std::string(FEEDBACK_REQUEST_SUCCESS_PREFS_NAME), false);
}

// Until Initialize has run with a preference store, the flag reads false and the setter drops its
// value.
bool FeedbackController::FeedbackRequestSuccess() const { return feedbackSuccess_ && feedbackSuccess_->Value(); }
void FeedbackController::FeedbackRequestSuccess(bool value) {
    if (feedbackSuccess_) feedbackSuccess_->Value(value);
}

std::string FeedbackController::EscapeUrl(std::string_view text) {
    std::string out;
    // Room for the worst case, in which each byte becomes three characters.
    out.reserve(text.size() * 3);
    for (char c : text) {
        // The unsigned cast is needed because std::isalnum is undefined for negative values, and
        // the 0x80 limit keeps out high bytes that a locale may count as letters. The UTF-8 letter
        // é, bytes C3 A9, therefore becomes %C3%A9.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) && u < 0x80)
            out += c;
        else if (c == '-' || c == '_' || c == '.' || c == '~')
            out += c;
        else
            out += fmt::format("%{:02X}", u);
    }
    return out;
}

// The address is inserted as given. Escaping the other two turns an & in the body into %26, so it
// cannot begin another field.
std::string FeedbackController::MailAddress(std::string_view email, std::string_view subject, std::string_view body) {
    return fmt::format("mailto:{}?subject={}&body={}", email, EscapeUrl(subject), EscapeUrl(body));
}

std::string FeedbackController::FormatLocalTime(platform::WallTime time, long utcOffsetSeconds) {
    // Adding the offset first lets gmtime_r yield local clock fields without consulting the
    // process's time zone. For example, 12:00:00 UTC with an offset of -18000 gives "07:00:00
    // (UTC-05)".
    const std::time_t local = std::chrono::system_clock::to_time_t(time) + utcOffsetSeconds;
    std::tm parts{};
    gmtime_r(&local, &parts);
    const long hours = utcOffsetSeconds / 3600;
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} (UTC{}{:02})", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                       parts.tm_hour, parts.tm_min, parts.tm_sec, utcOffsetSeconds < 0 ? '-' : '+', hours < 0 ? -hours : hours);
}

std::string FeedbackController::FormatText(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        if (format[i] == '{') {
            const auto close = format.find('}', i + 1);
            // Accepts one to three characters between the braces, which also keeps a numeric index
            // at 999 or below; "{}" is left as text.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
                std::size_t index = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (!std::isdigit(static_cast<unsigned char>(format[k]))) digits = false;
                    // A non-digit makes this number meaningless, but the digits flag then keeps it
                    // from being used.
                    index = index * 10 + static_cast<std::size_t>(format[k] - '0');
                }
                // A placeholder without a matching argument stays visible: "{0} v{2}" with the
                // single argument "Hi" gives "Hi v{2}".
                if (digits && index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copies one character only, so the scan resumes right behind an unmatched brace: "{{0}"
        // yields "{" followed by argument 0.
        out += format[i++];
    }
    return out;
}

std::string FeedbackController::Text(const char* key) const {
    return _localizationController ? _localizationController->GetText(key) : std::string();
}

std::string FeedbackController::LanguageCode() const {
    std::string code = _localizationController ? _localizationController->CurrentLanguageCode() : std::string();
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

// The title template receives {0} the kind of mail, {1} the app name, {2} the version and {3} the
// language code. Translators may reorder them, but the order here must stay in step with the
// templates. Without a localization controller the template is empty, and so is the whole subject.
std::string FeedbackController::Subject(const char* kindKey) const {
    return FormatText(Text("Feedback.Mail.Title"), {Text(kindKey), Text("Common.AppName"), build_ ? build_->version : std::string(), LanguageCode()});
}

std::string FeedbackController::GetFeedbackSubject() const { return Subject("Feedback.Mail.Feedback"); }
std::string FeedbackController::GetRateFeedbackSubject() const { return Subject("Feedback.Mail.Rate"); }

std::string FeedbackController::GetDeviceModel() const { return device_ ? device_->DeviceModel() : std::string(); }
std::string FeedbackController::GetOsVersion() const { return device_ ? device_->OperatingSystem() : std::string(); }

std::string FeedbackController::GetNetworkType() const {
    if (!network_) return {};
    switch (network_->Reachability()) {
        case platform::NetworkReachability::ReachableViaLocalAreaNetwork: return "Wi-Fi";
        case platform::NetworkReachability::ReachableViaCarrierDataNetwork: return "3G";
        default: return {};
    }
}

std::string FeedbackController::GetFeedbackBody(const std::string& userText) const {
    // An injected clock takes precedence over the controller's own system clock.
    const auto now = (clock_ ? clock_ : &systemClock_)->Now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // Called only for tm_gmtoff, the local offset at that very moment, daylight saving included.
    localtime_r(&t, &local);
    // The body template's numbering follows this list: {0} user text, {1} device model, {2}
    // network type, {3} operating system, {4} language code, {5} local time.
    return FormatText(Text("Feedback.Mail.Body"), {userText, GetDeviceModel(), GetNetworkType(), GetOsVersion(), LanguageCode(),
                                                   FormatLocalTime(now, local.tm_gmtoff)});
}

void FeedbackController::OpenMailTemplate(const std::string& emailAdress, const std::string& subject, const std::string& body) {
    // Logged before the opening, so the mail's text reaches the log even when there is no opener.
    if (_debugService) {
        _debugService->Log(kLogTag, "Subject: " + subject, platform::Color::Green());
        _debugService->Log(kLogTag, "Body: " + body, platform::Color::Green());
    }
    // The desktop is the phone: the mail opens here too.
    if (opener_) (void)opener_->Open(MailAddress(emailAdress, subject, body));
}

void FeedbackController::SendFeedback(const std::string& userText) {
    OpenMailTemplate(feedbackEmailAdress_, GetFeedbackSubject(), GetFeedbackBody(userText));
}

}  // namespace framework
